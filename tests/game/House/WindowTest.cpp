// The window: its picture and light by the local hour, the light's easing, its sound, and its closed
// state through the character's walks, the settings store and the save.
#include "game/House/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Light2D.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Audio/StoredVolume.h"
#include "game/Data/SaveData.h"
#include "game/House/FurnitureSound.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/audio/GeneratedSounds.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/game/House/HouseFixture.h"

namespace {

// The room with its clock, settings and audio under the test's control. All three are
// process-wide, so TearDown puts each back, including the mixer that just some tests set.
class WindowTest : public HouseFixture {
protected:
    enginetest::TempFolder settings;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    // Every sprite has a texture of its own, so comparing pointers tells which slot is shown.
    std::vector<engine::SpritePtr> sprites;
    engine::SpritePtr closed = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
    // One unit wide, the window covers x -7 to -6: inside the room's left end at -8 and clear of
    // the bed, which starts at -5.
    static constexpr float RealWindowX = -6.5f;

    void SetUp() override {
        // Settings and time are in place before the base SetUp builds and steps the room, so
        // nothing in it starts on the real ones.
        engine::SettingsStore::ResetForTests(settings.Path());
        engine::Clock::Set(clock);
        SetLocalTime(13, 30);
        for (int i = 0; i < Window::SlotCount; ++i)
            sprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1)));
        HouseFixture::SetUp();
    }
    void TearDown() override {
        HouseFixture::TearDown();
        engine::Clock::Set(nullptr);
        engine::AudioMixer::Set(nullptr);
        engine::SettingsStore::ResetForTests("");
    }
    void SetLocalTime(int hour, int minute) {
        // Local time runs two hours ahead of UTC, so 13:30 is stored as 11:30. Code that read the
        // UTC hour would pick slot 5 instead of 6 and be caught.
        clock->SetUtcOffsetMinutes(120);
        const engine::DateTime local = engine::DateTime::FromParts(2026, 3, 14, hour, minute);
        clock->SetUtcNow(local.AddTicks(-2 * engine::DateTime::TicksPerHour));
    }

    // A window at x -6.5 with twelve distinct pictures, colours and levels and its light in a child.
    Window* MakeWindow(const char* id) {
        Window* window = nullptr;
        // The window is filled in before it wakes, since it takes its closed state from the
        // settings under its id and its light from the child when it starts.
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject(id);
            o->SetLayer(engine::LayerMask::DetectingFurniture);
            o->SetPosition({RealWindowX, 1, 0});
            o->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
            o->AddComponent<engine::SpriteRenderer>();
            auto* light = w.CreateObject("Light", o)->AddComponent<engine::Light2D>();
            light->intensity = 0.5f;
            light->color = {1, 1, 1, 1};
            window = o->AddComponent<Window>();
            window->windowId = id;
            window->windowSprites = sprites;
            window->closedWindowSprite = closed;
            // Each slot gets its own values, so a wrong slot shows up in the numbers: slot 6 has
            // intensity 0.6 and red 0.30, slot 8 has 0.8 and 0.40.
            for (int i = 0; i < Window::SlotCount; ++i) {
                window->lightColors[i] = {0.05f * i, 0.5f, 1.0f - 0.05f * i, 1};
                window->lightIntensities[i] = 0.1f * i;
            }
            window->audioClip = scenes::GeneratedSounds::Swish();
            return o;
        });
        // The window has started when this returns, so settings it should start from must be
        // written before the call.
        world.Step(Frame);
        return window;
    }
    static engine::SpritePtr Shown(const Window* w) { return w->spriteRenderer->sprite; }
    static engine::Light2D& Light(const Window* w) { return *w->windowLight; }
    // The default of -1 tells a window that was never stored from one stored as open, which is 0.
    static int Stored(const char* id) { return engine::SettingsStore::GetInt(Window::ClosedKey(id), -1); }

    engine::AudioSource* AddSfxPlayer() {
        // The mixer is replaced before the source is created, so the source plays into the silent
        // one.
        engine::AudioMixer::Set(std::make_unique<engine::NullAudioMixer>());
        engine::AudioSource* source = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("SfxPlayer");
            source = o->AddComponent<engine::AudioSource>();
            o->AddComponent<AudioPlayer>()->volumeType = Audio::VolumeType::SFX;
            return o;
        });
        world.Step(Frame);
        return source;
    }
    void AddDisabledGameManager() {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("GameManager");
            // Disabled before it wakes, so it is there for the loading tests without doing any
            // loading itself.
            o->AddComponent<GameManager>()->SetEnabled(false);
            return o;
        });
    }
};

TEST_F(WindowTest, TheHourPicksThePictureAndTheLight) {
    Window* window = MakeWindow("WindowA");
    struct Case {
        int hour, minute, slot;
    };
    // A slot is two hours long and the minutes don't count: 1:59 is still slot 0, 13:30 gives 13 /
    // 2 = 6, and 23:59 gives the last slot, 11.
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 59, 0}, Case{13, 30, 6}, Case{22, 0, 11}, Case{23, 59, 11}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        SetLocalTime(c.hour, c.minute);
        world.Step(Frame);
        EXPECT_EQ(Shown(window), sprites[c.slot]);
        // The targets are compared, not the light itself, which would still be easing towards them
        // after one frame.
        EXPECT_EQ(window->targetLightColor, window->lightColors[c.slot]);
        EXPECT_EQ(window->targetLightIntensity, window->lightIntensities[c.slot]);
    }
    // Slot 6 still has a picture in the shortened table, yet a table of the wrong length is not
    // used at all: the picture stays the one from 23:59.
    window->windowSprites.pop_back();
    SetLocalTime(13, 30);
    world.Step(Frame);
    EXPECT_EQ(Shown(window), sprites[11]) << "a table of 11 leaves the picture as it is";
}

TEST_F(WindowTest, ClosingFadesTheLightWithItsColourHeldAndOpeningEasesItBack) {
    Window* window = MakeWindow("WindowA");
    EXPECT_FLOAT_EQ(Light(window).intensity, 0.6f) << "at start the light takes the hour's values at once";
    const engine::Color colour = Light(window).color;
    // 13:30 falls in slot 6.
    EXPECT_EQ(colour, window->lightColors[6]);

    window->OnPlayerArrive();
    EXPECT_EQ(Shown(window), closed);
    // The intensity falls by a fixed 3 per second, so 0.1 s takes it from 0.6 to 0.3. The colour
    // must not move, or the light would change its tint while fading.
    world.Step(0.1f);
    EXPECT_NEAR(Light(window).intensity, 0.6f - 3.0f * 0.1f, 1e-6f) << "lightLerpSpeed per second";
    EXPECT_EQ(Light(window).color, colour);
    // This step could take off 0.75 with just 0.3 left, so the fade has to stop at 0 and not go
    // negative.
    world.Step(0.25f);
    EXPECT_EQ(Light(window).intensity, 0.0f) << "lands exactly on 0";
    EXPECT_EQ(Light(window).color, colour);

    // The hour changes while the window is closed, so opening must head for the new slot and not
    // the one it was closed in.
    SetLocalTime(17, 0); // slot 8
    window->OnPlayerDepart();
    world.Step(0.1f);
    // Intensity climbs by the same fixed step, 3 * 0.1 from 0, while the colour covers 0.3 of its
    // remaining way: red goes from 0.30 to 0.33 on the way to 0.40.
    EXPECT_NEAR(Light(window).intensity, 0.3f, 1e-6f);
    EXPECT_NEAR(Light(window).color.r, colour.r + (window->lightColors[8].r - colour.r) * 0.3f, 1e-6f);
    // Ten seconds would overshoot the colour thirty times over, so its fraction has to be held to
    // 1.
    world.Step(10.0f);
    EXPECT_EQ(Light(window).intensity, window->lightIntensities[8]) << "one long frame lands on the target";
    EXPECT_EQ(Light(window).color, window->lightColors[8]);
}

TEST_F(WindowTest, TheFirstSoundIsSilentOnlyWhenItComesWhileLoading) {
    engine::AudioSource* sfx = AddSfxPlayer();
    AddDisabledGameManager();
    // Set before the window exists, so its first request falls within the load.
    GameManager::IsLoading = true;
    Window* window = MakeWindow("WindowA");
    window->OnPlayerArrive();
    EXPECT_EQ(sfx->ActiveOneShots(), 0) << "the load closing it again";
    window->OnPlayerDepart();
    EXPECT_EQ(sfx->ActiveOneShots(), 1) << "a second request sounds, even while loading";

    GameManager::IsLoading = false;
    Window* other = MakeWindow("WindowB");
    other->OnPlayerArrive();
    // The count includes the opening sound above, which is still playing because just one frame
    // has passed since.
    EXPECT_EQ(sfx->ActiveOneShots(), 2) << "a first request after loading sounds";
}

TEST_F(WindowTest, WithoutTheSoundEffectPlayerItsOwnSourcePlaysAtTheEffectsLevel) {
    // A mixer is set but no sound-effect player is made, so the window has to find another way to
    // play.
    engine::AudioMixer::Set(std::make_unique<engine::NullAudioMixer>());
    // Stored before the window is made; without a player to ask, the stored level is where the
    // volume has to come from.
    StoredVolume::Write(FurnitureSound::SfxVolumeKey, 0.3f);
    Window* window = MakeWindow("WindowA");
    window->OnPlayerArrive();
    auto* source = window->Owner().GetComponent<engine::AudioSource>();
    // MakeWindow adds no audio source, so one found here was added by the window.
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f) << "not at full level";
}

TEST_F(WindowTest, ATapClosesItAndTheNextOpensIt) {
    Window* window = MakeWindow("WindowA");
    const auto listed = [&] {
        for (const auto& f : pm->GetArrivedFurniture())
            if (f.Is(window)) return true;
        return false;
    };
    TapWorld({RealWindowX, 1});
    WalkUntilStill();
    EXPECT_TRUE(window->isClosed);
    EXPECT_EQ(Stored("WindowA"), 1);
    EXPECT_TRUE(listed());
    EXPECT_TRUE(SpriteShown()) << "a window does not hide the character";

    TapWorld({RealWindowX, 1});
    WalkUntilStill();
    EXPECT_FALSE(window->isClosed);
    EXPECT_EQ(Stored("WindowA"), 0);
    EXPECT_FALSE(listed());
    // Opening the same folder again drops what was held in memory, so the 0 can come back only if
    // it had already been written out.
    engine::SettingsStore::ResetForTests(settings.Path());
    EXPECT_EQ(Stored("WindowA"), 0) << "flushed at once";
}

TEST_F(WindowTest, ClosedInTheSettingsButNotInTheSaveShowsClosedAndIsClosedAgainAtTheNextVisit) {
    // Written before the window is made, since the window reads it while starting.
    engine::SettingsStore::SetInt(Window::ClosedKey("WindowA"), 1);
    engine::AudioSource* sfx = AddSfxPlayer();
    Window* window = MakeWindow("WindowA");
    EXPECT_TRUE(window->isClosed);
    EXPECT_EQ(Shown(window), closed);
    // The window is closed but not on the arrived list, so the controller takes this as a first
    // visit and makes the arrival call, which closes it once more. That also lists it, and the
    // next tap can then open it.
    TapWorld({RealWindowX, 1});
    WalkUntilStill();
    EXPECT_TRUE(window->isClosed);
    // A count of 1 also shows that starting closed made no sound.
    EXPECT_EQ(sfx->ActiveOneShots(), 1) << "closed again, with its sound";
    ASSERT_EQ(pm->GetArrivedFurniture().size(), 1u);
    TapWorld({RealWindowX, 1});
    WalkUntilStill();
    EXPECT_FALSE(window->isClosed);
    EXPECT_EQ(Shown(window), sprites[6]);
}

TEST_F(WindowTest, TheLoadClosesASavedWindowSilentlyAndTheSaveListsIt) {
    engine::AudioSource* sfx = AddSfxPlayer();
    AddDisabledGameManager();
    Window* window = MakeWindow("WindowA");
    // The window has already started here, open; it is the restore that closes it, and as its
    // first request comes during loading it stays silent.
    GameManager::IsLoading = true;
    SaveData save;
    save.Player.Position = {0, -0.05f, 0};
    save.Player.ArrivedFurnitureNames = {"WindowA"};
    SaveSteps::BuildRestoreSteps().front().restore(save);
    EXPECT_TRUE(window->isClosed);
    EXPECT_EQ(Stored("WindowA"), 1);
    EXPECT_EQ(sfx->ActiveOneShots(), 0);
    // The restore lists the window as well as closing it, which is why one tap is enough to open
    // it below.
    ASSERT_EQ(pm->GetArrivedFurniture().size(), 1u);
    GameManager::IsLoading = false;

    TapWorld({RealWindowX, 1}); // the walk opens it
    WalkUntilStill();
    EXPECT_FALSE(window->isClosed);
    // Closes the window again, so it is back on the list when the save is refreshed.
    TapWorld({RealWindowX, 1});
    WalkUntilStill();
    SaveData next;
    // Runs all the blocks, as a save would; the name must come out once, although the window was
    // listed, removed and listed again.
    for (const GameManager::RefreshBlock& block : SaveSteps::BuildRefreshBlocks())
        block.refresh(next);
    EXPECT_EQ(next.Player.ArrivedFurnitureNames, std::vector<std::string>{"WindowA"});
}

} // namespace
