#pragma once
// A ceiling bulb: not furniture. A press on it switches it on or off at once, through any interface
// element over it and in every mode. Its state is kept in the settings store under
// "LightBulb_<id>_IsOn"; a bulb never switched is on.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Light2D;
class SpriteRenderer;
} // namespace engine

class LightBulb : public engine::Component {
public:
    std::string bulbId = "Bulb1";
    engine::SpritePtr BulbON;
    engine::SpritePtr BulbOFF;
    engine::AudioClipPtr clickAudioClip;

    // Taken at creation.
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::Light2D> bulbLight2D;
    bool isOn = false;

    static std::string OnKey(const std::string& id) { return "LightBulb_" + id + "_IsOn"; }

    void ToggleBulb();
    void UpdateBulbVisual();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};
