// The two sound channels and their sliders against the recording mixer and a settings store in a
// temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Audio/VolumeController.h"
#include "scenes/audio/GeneratedSounds.h"
#include "tests/engine/io/TempFolder.h"

using Audio::VolumeType;
using engine::SettingsStore;

namespace {

// Gives each test a recording mixer, an empty settings folder and a world. The players and sliders
// are made through World::Current() and not the world member, so a test that creates a second
// World gets its objects there.
class AudioChannels : public ::testing::Test {
protected:
    void SetUp() override {
        auto m = std::make_unique<engine::NullAudioMixer>();
        // Ownership moves to the engine on the next line; this plain pointer is for reading the
        // recorded voices and must not be used once TearDown has taken the mixer out.
        mixer = m.get();
        engine::AudioMixer::Set(std::move(m));
        SettingsStore::ResetForTests(folder.Path());
    }
    void TearDown() override {
        engine::AudioMixer::Set(nullptr);
        SettingsStore::ResetForTests(folder.Path());
    }

    // Fields are set before the components wake, as scene code does it.
    AudioPlayer* Player(const char* name, VolumeType type, engine::AudioClipPtr clip = nullptr) {
        AudioPlayer* player = nullptr;
        // The components wake after the builder returns, so the clip and the channel are already
        // set when the player claims its slot.
        engine::World::Current().Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject(name);
            auto* source = o->AddComponent<engine::AudioSource>();
            source->clip = clip;
            source->loop = true;
            player = o->AddComponent<AudioPlayer>();
            player->volumeType = type;
            return o;
        });
        return player;
    }
    engine::Slider* SliderWithController(const char* name, VolumeType type, bool active = true,
                                         float max = 1.0f) {
        engine::Slider* slider = nullptr;
        engine::World::Current().Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject(name);
            slider = o->AddComponent<engine::Slider>();
            // The top is set before the controller exists, so the first value it puts on the
            // slider is already clamped to the right range.
            slider->SetMaxValue(max);
            auto* controller = o->AddComponent<VolumeController>();
            controller->volumeType = type;
            controller->volumeSlider = slider;
            // Deactivated inside the builder, the object never gets to start, and its controller
            // doesn't join the channel.
            o->SetActive(active);
            return o;
        });
        return slider;
    }
    // How often each slider raised its change event.
    void CountRaises(engine::Slider* slider) {
        slider->onValueChanged.AddListener([this, slider](float) { ++raises[slider]; });
    }

    enginetest::TempFolder folder;
    engine::World world;
    engine::NullAudioMixer* mixer = nullptr;
    std::map<engine::Slider*, int> raises;
};

// With nothing stored, both players fall back to 0.75 and the sliders take that value from them.
TEST_F(AudioChannels, FirstStartPlaysBothChannelsAtThreeQuartersAndStoresNothing) {
    AudioPlayer* music = Player("MusicPlayer", VolumeType::Music, scenes::GeneratedSounds::BackgroundLoop());
    AudioPlayer* sfx = Player("SfxPlayer", VolumeType::SFX);
    engine::Slider* musicSlider = SliderWithController("MusicSlider", VolumeType::Music);
    engine::Slider* sfxSlider = SliderWithController("SfxSlider", VolumeType::SFX);
    // The sliders get their value when their controllers start, which happens in this step.
    world.Step(0.1f);

    EXPECT_TRUE(AudioPlayer::musicInstance.Is(music));
    EXPECT_TRUE(AudioPlayer::sfxInstance.Is(sfx));
    EXPECT_FLOAT_EQ(music->GetSource()->Volume(), 0.75f);
    EXPECT_FLOAT_EQ(sfx->GetSource()->Volume(), 0.75f);
    // Only the music starts by itself.
    ASSERT_EQ(mixer->Voices().size(), 1u);
    EXPECT_EQ(mixer->Voices()[0].clip, scenes::GeneratedSounds::BackgroundLoop());
    EXPECT_TRUE(mixer->Voices()[0].loop);
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(sfxSlider->Value(), 0.75f);
    // Bringing the sliders to 0.75 must not count as a choice by the user, or the default would be
    // written to the store.
    EXPECT_FALSE(SettingsStore::HasKey(AudioPlayer::MusicKey));
    EXPECT_FALSE(SettingsStore::HasKey(AudioPlayer::SfxKey));
}

TEST_F(AudioChannels, ASliderDefaultsToItsPlayersCurrentVolumeAndToOneWithoutAPlayer) {
    AudioPlayer* music = Player("MusicPlayer", VolumeType::Music);
    // A volume other than the default shows that the slider asks the player and doesn't assume
    // 0.75.
    music->SetVolume(0.4f);
    engine::Slider* musicSlider = SliderWithController("MusicSlider", VolumeType::Music);
    engine::Slider* sfxSlider = SliderWithController("SfxSlider", VolumeType::SFX);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.4f);
    EXPECT_FLOAT_EQ(sfxSlider->Value(), 1.0f);

    // Without its player the controller never listens: a move stores nothing.
    sfxSlider->SetValue(0.2f);
    EXPECT_FALSE(SettingsStore::HasKey(AudioPlayer::SfxKey));
}

TEST_F(AudioChannels, AVolumeSetBySliderComesBackInTheNextRun) {
    {
        // The inner world ends with the block and takes its players along, which empties both
        // channel slots for the next run.
        engine::World run;
        Player("MusicPlayer", VolumeType::Music);
        Player("SfxPlayer", VolumeType::SFX);
        engine::Slider* musicSlider = SliderWithController("MusicSlider", VolumeType::Music);
        engine::Slider* sfxSlider = SliderWithController("SfxSlider", VolumeType::SFX);
        run.Step(0.1f);
        musicSlider->SetValue(0.3f);
        // Zero is a deliberate choice here: the next run must read it as stored silence and not as
        // a missing value that falls back to 0.75.
        sfxSlider->SetValue(0.0f);
        EXPECT_FLOAT_EQ(AudioPlayer::musicInstance->GetSource()->Volume(), 0.3f);
        EXPECT_FLOAT_EQ(AudioPlayer::sfxInstance->GetSource()->Volume(), 0.0f);
    }
    // Each write is flushed: a fresh store reads the file.
    SettingsStore::ResetForTests(folder.Path());
    engine::World next;
    AudioPlayer* music = Player("MusicPlayer", VolumeType::Music);
    AudioPlayer* sfx = Player("SfxPlayer", VolumeType::SFX);
    engine::Slider* musicSlider = SliderWithController("MusicSlider", VolumeType::Music);
    next.Step(0.1f);
    EXPECT_FLOAT_EQ(music->GetSource()->Volume(), 0.3f);
    // No effects slider exists in this run, so the player reads the stored volume by itself.
    EXPECT_FLOAT_EQ(sfx->GetSource()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.3f);
}

// Finite values are clamped, so 7 becomes 1 and -2 becomes 0. NaN and both infinities fall back to
// the default 0.75 instead, even where clamping would give an end of the range.
TEST_F(AudioChannels, AnEditedStoredVolumeIsHeldToTheRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored;
        float expected;
    } cases[] = {{0.5f, 0.5f},           {7.0f, 1.0f}, {-2.0f, 0.0f},
                 {std::nanf(""), 0.75f}, {inf, 0.75f}, {-inf, 0.75f}};
    for (const auto& c : cases) {
        SettingsStore::SetFloat(AudioPlayer::MusicKey, c.stored);
        // The volume is read when a player wakes, so each case needs a new world and player after
        // its value is stored.
        engine::World run;
        AudioPlayer* music = Player("MusicPlayer", VolumeType::Music);
        engine::Slider* slider = SliderWithController("MusicSlider", VolumeType::Music);
        run.Step(0.1f);
        EXPECT_FLOAT_EQ(music->GetSource()->Volume(), c.expected) << c.stored;
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.stored;
    }
}

// Loading the title again builds a second pair of players while the first pair still holds the
// slots.
TEST_F(AudioChannels, ASecondPlayerOfAChannelRemovesItselfAndTheFirstPlaysOn) {
    world.RegisterScene("Title", [this](engine::World&) {
        Player("MusicPlayer", VolumeType::Music, scenes::GeneratedSounds::BackgroundLoop());
        Player("SfxPlayer", VolumeType::SFX);
    });
    world.RegisterScene("Game", [](engine::World& w) { w.CreateObject("Room"); });
    world.LoadScene("Title");
    world.Step(0.1f);
    AudioPlayer* music = AudioPlayer::musicInstance.Get();
    AudioPlayer* sfx = AudioPlayer::sfxInstance.Get();
    // Asserted because both pointers are used below; the later checks compare against these first
    // players.
    ASSERT_TRUE(music && sfx);

    // Both survive the switch, and loading the title again brings no second track.
    world.LoadScene("Game");
    world.Step(0.1f);
    EXPECT_TRUE(AudioPlayer::musicInstance.Is(music));
    EXPECT_TRUE(AudioPlayer::sfxInstance.Is(sfx));
    world.LoadScene("Title");
    world.Step(0.1f);
    EXPECT_TRUE(AudioPlayer::musicInstance.Is(music));
    EXPECT_TRUE(AudioPlayer::sfxInstance.Is(sfx));
    // Counting players shows that the duplicates are really gone, and the single voice that the
    // new music player never started its clip.
    EXPECT_EQ(world.FindAll<AudioPlayer>().size(), 2u);
    EXPECT_EQ(mixer->Voices().size(), 1u);
    EXPECT_TRUE(music->GetSource()->IsPlaying());

    // A slot empties with its player, and the next player takes it.
    world.Destroy(&music->Owner());
    // The destruction is carried out by the step, and then the slot reads as empty.
    world.Step(0.1f);
    EXPECT_FALSE(AudioPlayer::musicInstance);
    AudioPlayer* next = Player("MusicPlayer2", VolumeType::Music);
    // No step is needed: the slot is taken as soon as the new player wakes.
    EXPECT_TRUE(AudioPlayer::musicInstance.Is(next));
}

// Voices() keeps stopped voices too, so the indexes below follow the order in which sounds were
// started.
TEST_F(AudioChannels, MusicReplacesTheTrackAndEffectsPlayOverItAtTheSquareOfTheirVolume) {
    AudioPlayer* music = Player("MusicPlayer", VolumeType::Music, scenes::GeneratedSounds::BackgroundLoop());
    AudioPlayer* sfx = Player("SfxPlayer", VolumeType::SFX);
    music->SetVolume(0.5f);
    sfx->SetVolume(0.5f);
    ASSERT_EQ(mixer->Voices().size(), 1u);

    // Music has one track at a time: the loop in voice 0 is stopped and the jingle becomes voice
    // 1, at the channel's plain volume.
    music->PlayClip(scenes::GeneratedSounds::Jingle(), false);
    ASSERT_EQ(mixer->Voices().size(), 2u);
    EXPECT_TRUE(mixer->Voices()[0].stopped);
    EXPECT_EQ(mixer->Voices()[1].clip, scenes::GeneratedSounds::Jingle());
    EXPECT_FALSE(mixer->Voices()[1].loop);
    EXPECT_FLOAT_EQ(mixer->Voices()[1].volume, 0.5f);
    EXPECT_EQ(music->GetSource()->clip, scenes::GeneratedSounds::Jingle());

    // The loop request is ignored for effects, which play as one-shots, so voice 2 must not loop.
    sfx->PlayClip(scenes::GeneratedSounds::Click(), true);
    sfx->PlayClip(scenes::GeneratedSounds::Switch(), false);
    ASSERT_EQ(mixer->Voices().size(), 4u);
    EXPECT_FALSE(mixer->Voices()[2].loop);
    // The channel volume counts twice for an effect: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(mixer->Voices()[2].volume, 0.25f);
    EXPECT_FALSE(mixer->Voices()[3].stopped);
    EXPECT_EQ(sfx->GetSource()->ActiveOneShots(), 2);
    EXPECT_FALSE(mixer->Voices()[1].stopped); // effects leave the music alone

    // A null clip is ignored on both channels: no voice is added, and the playing track is not
    // stopped.
    music->PlayClip(nullptr, true);
    sfx->PlayClip(nullptr, false);
    EXPECT_EQ(mixer->Voices().size(), 4u);
    EXPECT_TRUE(music->GetSource()->IsPlaying());
}

// Moving one slider sets the volume, stores it and moves the other sliders of its channel. Their
// own events then bring a value that everyone already has, which ends the chain.
TEST_F(AudioChannels, ASliderMovesItsChannelsOtherActiveSlidersAndTheChainEnds) {
    Player("MusicPlayer", VolumeType::Music);
    AudioPlayer* sfx = Player("SfxPlayer", VolumeType::SFX);
    engine::Slider* a = SliderWithController("SfxA", VolumeType::SFX);
    engine::Slider* b = SliderWithController("SfxB", VolumeType::SFX);
    engine::Slider* hidden = SliderWithController("SfxHidden", VolumeType::SFX, false);
    engine::Slider* musicSlider = SliderWithController("Music", VolumeType::Music);
    world.Step(0.1f);
    // Counting starts after the step, so the moves that bring the sliders to 0.75 are left out.
    for (engine::Slider* s : {a, b, hidden, musicSlider})
        CountRaises(s);

    a->SetValue(0.4f);
    EXPECT_FLOAT_EQ(sfx->GetSource()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(b->Value(), 0.4f);
    EXPECT_FLOAT_EQ(hidden->Value(), 0.0f); // never started, never moved
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioPlayer::SfxKey), 0.4f);
    EXPECT_FALSE(SettingsStore::HasKey(AudioPlayer::MusicKey));
    // One raise each: the moved slider by the call, the second by being moved along, and no echo
    // back to the first.
    EXPECT_EQ(raises[a], 1);
    EXPECT_EQ(raises[b], 1);
    EXPECT_EQ(raises[hidden], 0);
    EXPECT_EQ(raises[musicSlider], 0);

    // The same value again raises nothing anywhere.
    a->SetValue(0.4f);
    b->SetValue(0.4f);
    EXPECT_EQ(raises[a], 1);
    EXPECT_EQ(raises[b], 1);
}

// The narrow slider can't hold 0.8, so the two never agree on a value. The call must still return,
// with 0.8 and not the narrow slider's 0.5 in the store and on the player.
TEST_F(AudioChannels, ASliderWithANarrowerRangeStillEndsTheChain) {
    AudioPlayer* sfx = Player("SfxPlayer", VolumeType::SFX);
    engine::Slider* wide = SliderWithController("Wide", VolumeType::SFX);
    engine::Slider* narrow = SliderWithController("Narrow", VolumeType::SFX, true, 0.5f);
    engine::Slider* other = SliderWithController("Other", VolumeType::SFX);
    world.Step(0.1f);

    // The narrow slider answers with its own top, the wide ones put the moved value back last.
    wide->SetValue(0.8f);
    EXPECT_FLOAT_EQ(narrow->Value(), 0.5f);
    EXPECT_FLOAT_EQ(wide->Value(), 0.8f);
    EXPECT_FLOAT_EQ(other->Value(), 0.8f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioPlayer::SfxKey), 0.8f);
    EXPECT_FLOAT_EQ(sfx->GetSource()->Volume(), 0.8f);
}

TEST_F(AudioChannels, AControllerWithoutAssignedSliderNeverTakesAnotherOne) {
    // Stderr logging is off while the controller without a slider wakes and starts, and back on
    // before the checks.
    engine::Log::SetStderrEnabled(false);
    Player("MusicPlayer", VolumeType::Music);
    // A progress bar made first, then a controller with no slider of its own.
    engine::Slider* bar = world.CreateObject("ProgressBar")->AddComponent<engine::Slider>();
    // The bar is made first, so a controller that searched the world for any slider would find it.
    world.CreateObject("LonelyController")->AddComponent<VolumeController>();
    // A controller beside its slider on the same object uses it.
    engine::SceneObject* beside = world.CreateObject("Beside");
    engine::Slider* own = beside->AddComponent<engine::Slider>();
    // The slider is already on the object when the controller is added, so it can be found there.
    beside->AddComponent<VolumeController>();
    world.Step(0.1f);
    engine::Log::SetStderrEnabled(true);

    // If the controller had taken the bar, this move would store a value and change the music.
    bar->SetValue(0.1f);
    EXPECT_FALSE(SettingsStore::HasKey(AudioPlayer::MusicKey));
    EXPECT_FLOAT_EQ(AudioPlayer::musicInstance->GetSource()->Volume(), 0.75f);
    EXPECT_FLOAT_EQ(own->Value(), 0.75f);
    own->SetValue(0.6f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioPlayer::MusicKey), 0.6f);
    // The link must be absent in the other direction too: the channel's change to 0.6 leaves the
    // bar alone.
    EXPECT_FLOAT_EQ(bar->Value(), 0.1f);
}

TEST_F(AudioChannels, ASliderMovedAfterItsControllerWasDestroyedChangesNothing) {
    Player("MusicPlayer", VolumeType::Music);
    engine::Slider* slider = SliderWithController("MusicSlider", VolumeType::Music);
    world.Step(0.1f);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioPlayer::MusicKey), 0.4f);

    // Destroys the component alone; its object and the slider on it stay.
    world.Destroy(slider->Owner().GetComponent<VolumeController>());
    world.Step(0.1f);
    // The slider lives on; under the sanitizers a handler left behind would read the freed controller.
    slider->SetValue(0.9f);
    // Both the store and the player keep the 0.4 set while the controller was still listening.
    EXPECT_FLOAT_EQ(SettingsStore::GetFloat(AudioPlayer::MusicKey), 0.4f);
    EXPECT_FLOAT_EQ(AudioPlayer::musicInstance->GetSource()->Volume(), 0.4f);
}

} // namespace
