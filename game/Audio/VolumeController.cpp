#include "game/Audio/VolumeController.h"

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Audio/ILocalSfxSource.h"
#include "game/Audio/StoredVolume.h"

void VolumeController::OnStart() {
    if (!volumeSlider) {
        // Only a slider on this very object may stand in: the first slider of the scene could be a progress
        // bar, and its moves would end up stored as a volume.
        volumeSlider = GetComponent<engine::Slider>();
        if (!volumeSlider) engine::Log::Warning("[VolumeController] No slider on " + Owner().Name());
    }
    targetSource = GetAudioSource();
    const float fallback = targetSource ? targetSource->Volume() : 1.0f;
    ApplyVolume(StoredVolume::Read(GetVolumeKey(), fallback), false, false);
    if (volumeSlider && targetSource)
        volumeSlider->onValueChanged.AddListener(this, &VolumeController::OnSliderChanged);
}

void VolumeController::OnSliderChanged(float v) {
    ApplyVolume(v, true, true);
}

engine::AudioSource* VolumeController::GetAudioSource() const {
    const engine::Handle<AudioPlayer>& slot =
        volumeType == Audio::VolumeType::Music ? AudioPlayer::musicInstance : AudioPlayer::sfxInstance;
    return slot ? slot->GetSource() : nullptr;
}

const char* VolumeController::GetVolumeKey() const {
    return volumeType == Audio::VolumeType::Music ? MusicVolumeKey : SFXVolumeKey;
}

void VolumeController::ApplyVolume(float v, bool updatePrefs, bool propagate) {
    if (engine::AudioSource* source = targetSource.Get()) source->SetVolume(v);
    if (updatePrefs) StoredVolume::Write(GetVolumeKey(), v);
    if (volumeType == Audio::VolumeType::Music) {
        if (AudioPlayer::musicInstance) AudioPlayer::musicInstance->SetVolume(v);
    } else {
        if (AudioPlayer::sfxInstance) AudioPlayer::sfxInstance->SetVolume(v);
        UpdateFurnitureSFX(v);
    }
    if (engine::Slider* slider = volumeSlider.Get(); slider && slider->Value() != v) slider->SetValue(v);
    if (propagate) UpdateAllSliders(v);
}

void VolumeController::UpdateFurnitureSFX(float v) {
    // Furniture with a looping sound of its own plays it on its own source, so it follows the effects
    // volume only through this.
    for (ILocalSfxSource* source : Owner().GetWorld().FindAll<ILocalSfxSource>())
        source->FollowSfxVolume(v);
}

void VolumeController::UpdateAllSliders(float v) {
    for (VolumeController* other : Owner().GetWorld().FindAll<VolumeController>()) {
        if (other == this || other->volumeType != volumeType) continue;
        engine::Slider* slider = other->volumeSlider.Get();
        if (slider && slider->Owner().ActiveInHierarchy()) slider->SetValue(v);
    }
}
