/*
 * Toggles a bulb on a pointer press and keeps its state under a key made from bulbId. OnCreate
 * reads the state, or stores on when the key is absent, and OnStart then shows it. From there
 * OnFrame looks for presses on this object, and ToggleBulb flips, shows and stores the state
 * before playing the click.
 */
#include "game/House/LightBulb.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/StoredMark.h"

void LightBulb::OnCreate() {
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    bulbLight2D = Owner().GetComponentInChildren<engine::Light2D>(true);
    const std::string key = OnKey(bulbId);
    if (!engine::SettingsStore::HasKey(key)) {
        isOn = true;
        StoredMark::Write(key, true);
    } else {
        // A key of another type reads as off.
        isOn = StoredMark::IsSet(key, 0);
    }
}

void LightBulb::OnStart() {
    UpdateBulbVisual();
}

void LightBulb::OnFrame() {
    const engine::PointerState& pointer = engine::Input::CurrentPointer();
    if (!pointer.present || !pointer.press.pressedThisFrame) return;
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vec3 w = cam->ScreenToWorld({pointer.position.x, pointer.position.y, 0.0f});
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({w.x, w.y}, {0.0f, 0.0f}, 0.0f);
    // The zero-length ray returns a single hit at the pressed point, so another object's collider
    // returned there keeps the press from the bulb.
    if (hit && &hit.collider->Owner() == &Owner()) ToggleBulb();
}

void LightBulb::ToggleBulb() {
    isOn = !isOn;
    UpdateBulbVisual();
    StoredMark::Write(OnKey(bulbId), isOn);
    // The state is stored by now, so a bulb without a clip still remembers it.
    if (!clickAudioClip) return;
    if (AudioPlayer* sfx = AudioPlayer::sfxInstance.Get()) sfx->PlayClip(clickAudioClip, false);
}

void LightBulb::UpdateBulbVisual() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = isOn ? BulbON : BulbOFF;
    if (engine::Light2D* light = bulbLight2D.Get()) {
        // The object stays active in both states; the component alone carries on and off.
        light->Owner().SetActive(true);
        light->SetEnabled(isOn);
    }
}
