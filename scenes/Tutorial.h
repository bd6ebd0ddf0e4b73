#pragma once
// The first-run tutorial's interface over the room: the intro's black fade with the character's mood
// line, the three hint cards (walk, desk, screen), the pulsing tap ring, and the tutorial itself.
#include <vector>

namespace engine {
class Button;
class World;
} // namespace engine

namespace scenes {

inline constexpr const char* TutorialManagerName = "TutorialManager";
inline constexpr const char* TutorialFadeName = "TutorialFade";
inline constexpr const char* TutorialMoodTextName = "TutorialMoodText";
inline constexpr const char* TutorialWalkHintName = "TutorialWalkHint";
inline constexpr const char* TutorialDeskHintName = "TutorialDeskHint";
inline constexpr const char* TutorialScreenHintName = "TutorialScreenHint";
inline constexpr const char* TutorialCursorName = "TutorialCursor";

struct TutorialTargets {
    // Locked while any phase or change between phases runs (at most ten).
    std::vector<engine::Button*> buttonsToDisable;
};

// Call it last in the game scene: the tutorial's canvas sits above every other one.
void BuildTutorial(engine::World& world, const TutorialTargets& targets);

} // namespace scenes
