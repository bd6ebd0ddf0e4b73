/*
 * Shows a window as open or closed and eases its light towards the matching level. Each frame
 * UpdateWindowSprite picks the picture and the light targets from the closed flag or the local
 * hour, then EaseLight moves the real light one step. Arrival closes the window and departure
 * opens it, both through SetClosed, which stores the state for OnCreate to read back.
 */
#include "game/House/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/GameManager.h"
#include "game/Data/StoredMark.h"
#include "game/House/FurnitureSound.h"

namespace {

float Toward(float from, float to, float fraction) {
    return from + (to - from) * fraction;
}

} // namespace

int Window::SlotOfHour(int hour) {
    // Two hours share a slot: 12 and 13 both give 6. The clamp keeps an odd hour inside the
    // tables.
    return std::clamp(hour / 2, 0, SlotCount - 1);
}

void Window::OnCreate() {
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    windowLight = Owner().GetComponentInChildren<engine::Light2D>(true);
    isClosed = StoredMark::IsSet(ClosedKey(windowId));
    if (engine::Light2D* light = windowLight.Get()) {
        // The light's own settings are the first targets, so they stand when the hourly tables are
        // incomplete.
        targetLightIntensity = light->intensity;
        targetLightColor = light->color;
    }
}

void Window::OnStart() {
    UpdateWindowSprite();
    if (engine::Light2D* light = windowLight.Get()) {
        // Set directly once the targets are known, so the room does not open with a fade.
        light->intensity = targetLightIntensity;
        light->color = targetLightColor;
    }
}

void Window::OnFrame() {
    UpdateWindowSprite();
    EaseLight(engine::Time::Delta());
}

float Window::InteractionX() const {
    return Owner().Position().x;
}

void Window::UpdateWindowSprite() {
    engine::SpriteRenderer* renderer = spriteRenderer.Get();
    engine::Light2D* light = windowLight.Get();
    if (isClosed) {
        if (!closedWindowSprite || !renderer) return;
        renderer->sprite = closedWindowSprite;
        if (light) {
            // The colour holds while the light fades out.
            targetLightIntensity = 0.0f;
            targetLightColor = light->color;
        }
        return;
    }
    // The size must match exactly, which keeps the slot index in range; otherwise the present
    // picture stays.
    if (windowSprites.size() != SlotCount || !renderer) return;
    const int slot = SlotOfHour(engine::Clock::LocalNow().Hour());
    renderer->sprite = windowSprites[slot];
    if (light && lightColors.size() == SlotCount && lightIntensities.size() == SlotCount) {
        targetLightColor = lightColors[slot];
        targetLightIntensity = lightIntensities[slot];
    }
}

void Window::EaseLight(float dt) {
    engine::Light2D* light = windowLight.Get();
    if (!light) return;
    const float step = lightLerpSpeed * dt;
    // Intensity changes at a steady rate: with a step of 0.2, going from 1.0 to 0.5 gives 0.8,
    // 0.6, then 0.5 exactly.
    const float gap = targetLightIntensity - light->intensity;
    light->intensity =
        std::fabs(gap) <= step ? targetLightIntensity : light->intensity + std::copysign(step, gap);
    // Colour covers a share of what is left, so it slows as it nears the target; the clamp stops a
    // long frame from overshooting.
    const float t = std::clamp(colorLerpSpeed * dt, 0.0f, 1.0f);
    engine::Color& c = light->color;
    c = {Toward(c.r, targetLightColor.r, t), Toward(c.g, targetLightColor.g, t),
         Toward(c.b, targetLightColor.b, t), Toward(c.a, targetLightColor.a, t)};
}

void Window::SetClosed(bool closed) {
    isClosed = closed;
    StoredMark::Write(ClosedKey(windowId), closed);
    UpdateWindowSprite();
    PlayInteractionAudio();
}

void Window::OnPlayerArrive() {
    SetClosed(true);
}

void Window::OnPlayerDepart() {
    SetClosed(false);
}

void Window::PlayInteractionAudio() {
    // A window the load closes again at start makes no sound; every later change does.
    const bool first = !initialAudioSuppressed;
    initialAudioSuppressed = true;
    if (first && GameManager::Loading()) return;
    if (!audioClip) return;
    if (AudioPlayer* sfx = AudioPlayer::sfxInstance.Get()) {
        sfx->PlayClip(audioClip, false);
        return;
    }
    // Without the shared effects player the window sounds through its own source, made once and
    // then reused.
    engine::AudioSource* source = Owner().GetComponent<engine::AudioSource>();
    if (!source) {
        source = Owner().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    source->loop = false;
    source->clip = audioClip;
    // At the stored effects level, as every other effect, not at full level.
    source->SetVolume(FurnitureSound::SfxVolume());
    source->Play();
}
