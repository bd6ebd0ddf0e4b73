#pragma once
// Moves on to the game scene as soon as the title scene starts; stands in until the title screen exists.
#include <string>

#include "engine/core/Component.h"

namespace scenes {

class SceneLoaderStub : public engine::Component {
public:
    std::string sceneName;
    void OnStart() override;
};

} // namespace scenes
