#pragma once
// Sits beside a volume slider: at start it shows the channel's stored volume, and each move of the slider
// sets the channel's player, stores the value and moves the channel's other sliders with it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "game/Audio/VolumeType.h"

class VolumeController : public engine::Component {
public:
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* SFXVolumeKey = "SFXVolume";

    // Select which volume this slider controls.
    Audio::VolumeType volumeType = Audio::VolumeType::Music;
    // Assign the slider that controls volume.
    engine::Handle<engine::Slider> volumeSlider;
    // The sound source of the channel's player, taken at start.
    engine::Handle<engine::AudioSource> targetSource;

    void OnStart() override;

private:
    engine::AudioSource* GetAudioSource() const;
    const char* GetVolumeKey() const;
    void ApplyVolume(float v, bool updatePrefs, bool propagate);
    void UpdateFurnitureSFX(float v);
    void UpdateAllSliders(float v);
    void OnSliderChanged(float v);
};
