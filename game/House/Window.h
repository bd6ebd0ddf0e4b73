#pragma once
// A window of the flat: furniture that does not hide the character. Walking to it closes it (blinds
// down, its light fades out), walking to it again opens it. While open it shows one of twelve pictures,
// and eases its light toward one of twelve colours and levels, by the local hour of the day.
// The closed state is kept in the settings store under "Window_<id>_Closed".
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"
#include "game/Furniture/IFurnitureInteraction.h"

namespace engine {
class Light2D;
class SpriteRenderer;
} // namespace engine

class Window : public engine::Component, public IFurnitureInteraction {
public:
    static constexpr int SlotCount = 12;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    // One per two hours of the day; a table of another length leaves the open picture as it is.
    std::vector<engine::SpritePtr> windowSprites = std::vector<engine::SpritePtr>(SlotCount);
    engine::SpritePtr closedWindowSprite;
    std::vector<engine::Color> lightColors = std::vector<engine::Color>(SlotCount, engine::Color{0, 0, 0, 0});
    std::vector<float> lightIntensities = std::vector<float>(SlotCount, 0.0f);
    std::string windowId = "Window1";
    engine::Handle<engine::Light2D> windowLight;
    bool isClosed = false;
    // Audio
    engine::AudioClipPtr audioClip;
    bool initialAudioSuppressed = false;
    // Light smoothing: intensity per second, and the colour's easing rate.
    float lightLerpSpeed = 3.0f;
    float colorLerpSpeed = 3.0f;
    float targetLightIntensity = 0.0f;
    engine::Color targetLightColor;

    static std::string ClosedKey(const std::string& id) { return "Window_" + id + "_Closed"; }
    // The picture and light slot of a local hour: 0 for 00:00-01:59 up to 11 for 22:00-23:59.
    static int SlotOfHour(int hour);

    void OnPlayerArrive() override;
    void OnPlayerDepart() override;
    float InteractionX() const override;
    bool PlayerShouldDisappear() const override { return false; }

    void UpdateWindowSprite();
    void PlayInteractionAudio();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void SetClosed(bool closed);
    void EaseLight(float dt);
};
