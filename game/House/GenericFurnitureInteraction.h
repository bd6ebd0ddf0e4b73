#pragma once
// The one configurable piece of furniture: the bed, the desk, the fridge and the cupboard are this
// component with different settings. Arriving plays its arrive look, lights it, opens its panel after a
// delay (never while loading) and plays its sound; departing plays its depart look, darkens the light and
// stops its own looping sound. The panel is left open on departure: each panel has its own way out.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/Audio/ILocalSfxSource.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/FurnitureSound.h"

namespace engine {
class Animator;
class AudioSource;
class CanvasGroup;
class Light2D;
class SceneObject;
} // namespace engine

class GenericFurnitureInteraction : public engine::Component,
                                    public IFurnitureInteraction,
                                    public ILocalSfxSource {
public:
    engine::Handle<engine::Animator> animator;
    std::string arriveStateName;
    // Also played at start, so every piece begins in its departed look.
    std::string departStateName;
    engine::Handle<engine::SceneObject> uiPanel;
    float uiOpenDelay = 0.0f;
    bool useCustomInteractionX = false;
    float customInteractionX = 0.0f;
    bool playerShouldDisappear = true;
    bool playAudioOnArrive = false;
    engine::AudioClipPtr furnitureAudioClip;
    bool loopAudioOnArrive = false;
    Audio::VolumeType volumeType = Audio::VolumeType::Music;

    void OnPlayerArrive() override;
    void OnPlayerDepart() override;
    float InteractionX() const override;
    bool PlayerShouldDisappear() const override { return playerShouldDisappear; }

    void OpenUI();
    void SetLocalSfxVolume(float v);
    // Only an effects-volume furniture that loops its sound on arrival follows the slider.
    void FollowSfxVolume(float v) override;
    bool HasUIPanel() const { return static_cast<bool>(uiPanel); }

    // Run-time parts, taken at start.
    engine::Handle<engine::CanvasGroup> uiPanelCanvasGroup;
    engine::Handle<engine::AudioSource> localSfxSource;
    engine::Handle<engine::Light2D> childLight2D;
    engine::RoutineHandle uiOpenRoutine;

    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine OpenUIAfterDelay(float delay);
    void StopPendingOpen();
    bool OwnLoopingSfx() const;
};
