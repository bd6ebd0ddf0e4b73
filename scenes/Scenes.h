#pragma once
// Every scene of the game, registered by name.
#include <string>

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* TitleSceneName = "Title";
inline constexpr const char* GameSceneName = "Game";
inline constexpr const char* DemoSceneName = "Demo";

void RegisterScenes(engine::World& world);

} // namespace scenes
