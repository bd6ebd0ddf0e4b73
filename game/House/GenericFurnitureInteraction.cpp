/*
 * Start-up takes the handles that arrival and departure use later and puts the piece in its depart
 * state. Arrival keeps at most one delayed panel opening in uiOpenRoutine, and departure,
 * disabling or another arrival cancels it. Sound takes one of three routes, chosen by volumeType
 * and loopAudioOnArrive: the music channel, a looping source on this object, or a one-shot on the
 * effects channel. Departure stops the object's own source alone.
 */
#include "game/House/GenericFurnitureInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/render/Light2D.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Data/GameManager.h"
#include "game/House/IRoomTutorial.h"

void GenericFurnitureInteraction::OnStart() {
    if (engine::SceneObject* panel = uiPanel.Get())
        uiPanelCanvasGroup = panel->GetOrAddComponent<engine::CanvasGroup>();
    if (!animator) engine::Log::Error("[GFI] No Animator on " + Owner().Name());
    if (!departStateName.empty() && animator) animator->Play(departStateName);
    if (volumeType == Audio::VolumeType::SFX && loopAudioOnArrive) {
        engine::AudioSource* source = Owner().GetOrAddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        // A source made after the volume sliders have started would otherwise blare at full level
        // until a slider moves, whatever the stored sound-effect level is.
        source->SetVolume(FurnitureSound::SfxVolume());
        localSfxSource = source;
    }
    childLight2D = Owner().GetComponentInChildren<engine::Light2D>(true);
}

void GenericFurnitureInteraction::OnDisable() {
    StopPendingOpen();
}

float GenericFurnitureInteraction::InteractionX() const {
    return useCustomInteractionX ? customInteractionX : Owner().Position().x;
}

void GenericFurnitureInteraction::OnPlayerArrive() {
    if (!arriveStateName.empty() && animator) animator->Play(arriveStateName);
    // Both switches are needed: the light's object may start inactive, while departure turns off
    // just the component.
    if (engine::Light2D* light = childLight2D.Get()) {
        light->Owner().SetActive(true);
        light->SetEnabled(true);
    }
    if (uiPanel && !GameManager::Loading()) {
        // A repeated arrival restarts the wait: with a delay of 0.5 s, arrivals at 0 s and 0.3 s
        // open the panel once, at about 0.8 s.
        StopPendingOpen();
        if (uiOpenDelay <= 0.0f) {
            OpenUI();
        } else {
            uiOpenRoutine = StartRoutine(OpenUIAfterDelay(uiOpenDelay));
        }
    }
    // Sound does not depend on the panel: it plays even when loading has kept the panel shut.
    if (!playAudioOnArrive || !furnitureAudioClip) return;
    if (volumeType == Audio::VolumeType::Music) {
        FurnitureSound::PlayOnMusicChannel(furnitureAudioClip, loopAudioOnArrive);
    } else if (OwnLoopingSfx()) {
        engine::AudioSource* source = localSfxSource.Get();
        source->clip = furnitureAudioClip;
        source->loop = true;
        source->Play();
    } else {
        FurnitureSound::PlayOnSfxChannel(furnitureAudioClip);
    }
}

void GenericFurnitureInteraction::OnPlayerDepart() {
    // A wait still running would otherwise open the panel after the character has left.
    StopPendingOpen();
    if (!departStateName.empty() && animator) animator->Play(departStateName);
    if (engine::Light2D* light = childLight2D.Get()) light->SetEnabled(false);
    if (OwnLoopingSfx()) localSfxSource->Stop();
}

void GenericFurnitureInteraction::OpenUI() {
    engine::SceneObject* panel = uiPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (engine::CanvasGroup* group = panel->GetComponent<engine::CanvasGroup>()) {
        // The panel may have been left faded, unclickable or scaled down, so activating it is not
        // enough to make it usable.
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    panel->SetLocalScale({1.0f, 1.0f, 1.0f});
    IRoomTutorial* tutorial = engine::World::Current().FindFirst<IRoomTutorial>();
    if (tutorial && tutorial->IsPCTutorialActive()) tutorial->OnPCTutorialComplete();
}

void GenericFurnitureInteraction::FollowSfxVolume(float v) {
    if (volumeType == Audio::VolumeType::SFX && loopAudioOnArrive) SetLocalSfxVolume(v);
}

void GenericFurnitureInteraction::SetLocalSfxVolume(float v) {
    if (engine::AudioSource* source = localSfxSource.Get()) source->SetVolume(v);
}

engine::Routine GenericFurnitureInteraction::OpenUIAfterDelay(float delay) {
    co_await engine::WaitSeconds(delay);
    // Asked again because the panel, this component or the loading state may have changed during
    // the wait.
    if (IsActiveAndEnabled() && uiPanel && !GameManager::Loading()) OpenUI();
}

void GenericFurnitureInteraction::StopPendingOpen() {
    if (uiOpenRoutine) StopRoutine(uiOpenRoutine);
    uiOpenRoutine.Reset();
}

bool GenericFurnitureInteraction::OwnLoopingSfx() const {
    return volumeType == Audio::VolumeType::SFX && loopAudioOnArrive && localSfxSource;
}
