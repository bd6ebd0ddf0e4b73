// The real title scene, played through its interface: the options and their sliders, then play, the
// loading screen and the switch to the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/NullAudioMixer.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/GameManager.h"
#include "game/UI/StartScene.h"
#include "scenes/Scenes.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// Each test begins with the title scene loaded but not yet stepped, on an empty save folder and
// with a mixer that makes no sound.
class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPersistentDataPath(saves.path);
        engine::SettingsStore::ResetForTests(saves.path);
        auto m = std::make_unique<engine::NullAudioMixer>();
        mixer = m.get();
        // The mixer is in place before the scene loads, since the music already plays on the title
        // screen.
        engine::AudioMixer::Set(std::move(m));
        scenes::RegisterScenes(world);
        world.LoadScene(scenes::TitleSceneName);
    }
    void TearDown() override {
        // The world goes first, so its audio sources still have a mixer while they are destroyed.
        world.DestroyEverything();
        engine::AudioMixer::Set(nullptr);
    }
    // Gives null when no object has that name, so callers assert the result before using it.
    template <class T> T* Find(const char* name) {
        engine::SceneObject* o = world.FindByName(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    TempSaveFolder saves;
    engine::World world;
    testsupport::ScriptedPlayer player{world};
    engine::NullAudioMixer* mixer = nullptr;
};

TEST_F(TitleScreen, DrawsAndPlayLoadsTheGameAfterTheLoadingScreen) {
    ASSERT_TRUE(player.CanDraw());
    player.Step(2);

    // The play button's face colour beside its caption, the background elsewhere.
    engine::Vec2 play;
    ASSERT_TRUE(player.ScreenPointOf("PlayButton", play));
    // ScreenPointOf gives the button's own point, where the caption is; 120 pixels to the left
    // lies bare face. The bounds below accept a yellow or orange, with red and green high and blue
    // low.
    const engine::Rgba8 face = player.PixelAt(static_cast<int>(play.x) - 120, static_cast<int>(play.y));
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 120);
    EXPECT_NE(player.PixelAt(5, 5), face);
    const auto png = std::filesystem::temp_directory_path() / "flatcast_title_test.png";
    ASSERT_TRUE(player.Screenshot(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::filesystem::remove(png);

    // The music plays from the title on.
    ASSERT_TRUE(AudioPlayer::musicInstance);
    // Kept to compare after the scene switch: the game must go on with this very object, not with
    // a new one that plays the same music.
    AudioPlayer* music = AudioPlayer::musicInstance.Get();
    EXPECT_TRUE(music->GetSource()->IsPlaying());

    ASSERT_TRUE(player.TapObject("PlayButton"));
    // Looked up without a step in between, so the loading screen must appear within the tap
    // itself.
    engine::SceneObject* loading = world.FindByName("LoadingScreen");
    ASSERT_TRUE(loading && loading->ActiveSelf());
    // Every thought draws in the loading screen's own font.
    auto* thought = Find<engine::Label>("ThoughtText");
    ASSERT_TRUE(thought);
    for (const char* text : StartScene::Thoughts)
        EXPECT_TRUE(thought->HasAllGlyphs(text)) << text;

    // Still the title scene after 2.8 seconds and the game scene after 3.1, which pins the length
    // of the loading screen to about three seconds.
    player.StepSeconds(2.8);
    EXPECT_EQ(world.ActiveSceneName(), scenes::TitleSceneName);
    player.StepSeconds(0.3);
    EXPECT_EQ(world.ActiveSceneName(), scenes::GameSceneName);

    // The objects that live on: the game manager and the same music, still playing.
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(AudioPlayer::musicInstance.Is(music));
    EXPECT_TRUE(AudioPlayer::sfxInstance);
    EXPECT_TRUE(music->GetSource()->IsPlaying());
}

TEST_F(TitleScreen, TheOptionsSlidersSetAndStoreTheVolumes) {
    player.Step(2);
    engine::SceneObject* mainPanel = world.FindByName("MainPanel");
    ASSERT_TRUE(mainPanel);
    ASSERT_TRUE(player.TapObject("OptionsButton"));
    player.Step();
    engine::SceneObject* optionsPanel = world.FindByName("OptionsPanel");
    ASSERT_TRUE(optionsPanel);
    EXPECT_FALSE(mainPanel->ActiveSelf());
    auto* musicSlider = Find<engine::Slider>("MusicSlider");
    auto* sfxSlider = Find<engine::Slider>("SfxSlider");
    ASSERT_TRUE(musicSlider && sfxSlider);
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.75f);
    // The slider shows the default of 0.75 while the store holds no key: opening the options must
    // not write one.
    EXPECT_FALSE(engine::SettingsStore::HasKey(AudioPlayer::MusicKey));

    // Dragged to the far left: the music falls silent and the store keeps it.
    const engine::FRect r = musicSlider->Owner().GetComponent<engine::RectTransform>()->ScreenRect();
    // The drag starts where the handle stands, at 0.75 of the width, and ends 50 pixels beyond the
    // left edge, so the value must also stop at 0 instead of going below it.
    player.Drag({r.x + r.w * 0.75f, r.y + r.h * 0.5f}, {r.x - 50, r.y + r.h * 0.5f});
    EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f);
    EXPECT_FLOAT_EQ(AudioPlayer::musicInstance->GetSource()->Volume(), 0.0f);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat(AudioPlayer::MusicKey, -1), 0.0f);
    // The sound effects keep their volume and still have no stored key, so one slider does not
    // write the other's setting.
    EXPECT_FLOAT_EQ(AudioPlayer::sfxInstance->GetSource()->Volume(), 0.75f);
    EXPECT_FALSE(engine::SettingsStore::HasKey(AudioPlayer::SfxKey));

    ASSERT_TRUE(player.TapObject("BackButton"));
    EXPECT_FALSE(optionsPanel->ActiveSelf());
    EXPECT_TRUE(mainPanel->ActiveSelf());
}

} // namespace
