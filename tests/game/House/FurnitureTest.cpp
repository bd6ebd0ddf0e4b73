// The generic furniture's arrival and departure, and the load putting the character back into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/io/Log.h"
#include "engine/render/Light2D.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/SaveData.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/audio/GeneratedSounds.h"
#include "tests/game/House/HouseFixture.h"

namespace {

using Furniture = HouseFixture;

TEST_F(Furniture, APanelOpensAfterItsDelayUnlessTheCharacterLeavesFirst) {
    // With a 1.5 s delay the first check comes 2.0 s after the arrival, well past the opening
    // time, so the departure at 1.0 s is what kept the panel shut.
    bed->uiOpenDelay = 1.5f;
    bed->OnPlayerArrive();
    StepSeconds(1.0f);
    bed->OnPlayerDepart();
    StepSeconds(1.0f);
    EXPECT_FALSE(bedPanel->ActiveSelf()) << "left before the delay ended";

    bed->OnPlayerArrive();
    StepSeconds(1.0f);
    bed->OnPlayerArrive(); // the wait starts again
    // Two seconds have now passed since the first of these two arrivals but one since the second,
    // so a wait that kept its first start would already have opened the panel.
    StepSeconds(1.0f);
    EXPECT_FALSE(bedPanel->ActiveSelf());
    // Brings the wait to 1.6 s after the second arrival, a few frames past the 1.5 s delay, so
    // rounding of frame times can't decide the result.
    StepSeconds(0.6f);
    EXPECT_TRUE(bedPanel->ActiveSelf());
}

TEST_F(Furniture, NothingOpensWhileLoadingButTheLookAndLightChange) {
    GenericFurnitureInteraction* study = AddGeneric("StudyDesk", "Untagged", 2.5f);
    engine::SceneObject* lamp = world.CreateObject("Lamp", &study->Owner());
    auto* light = lamp->AddComponent<engine::Light2D>();
    // Both the light and its object start off, so the later check shows that the arrival switched
    // on each of them.
    light->SetEnabled(false);
    lamp->SetActive(false);
    study->uiPanel = bedPanel;
    study->uiOpenDelay = 0.5f;
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* o = w.CreateObject("GameManager");
        // Switched off inside the callback, so the manager is already disabled when its object
        // wakes; the test then drives IsLoading by hand.
        o->AddComponent<GameManager>()->SetEnabled(false);
        return o;
    });
    world.Step(Frame); // the desk takes its light at start
    GameManager::IsLoading = true;

    SaveData save;
    save.Player.Position = {0, -0.05f, 0};
    save.Player.InteractingFurnitureName = "StudyDesk";
    // Relies on the first restore step being the one that places the character. Putting that step
    // elsewhere in the list breaks this call.
    SaveSteps::BuildRestoreSteps().front().restore(save);
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), study);
    // The saved x was 0; the named furniture's own x of 2.5 wins over it.
    EXPECT_EQ(X(), 2.5f);
    EXPECT_EQ(study->Owner().GetComponent<engine::Animator>()->CurrentStateName(), "In");
    EXPECT_TRUE(lamp->ActiveSelf() && light->Enabled());
    // Twice the 0.5 s delay, so a panel that was merely waiting would be open by now.
    StepSeconds(1.0f);
    EXPECT_FALSE(bedPanel->ActiveSelf()) << "the load restores the character but opens no panel";

    GameManager::IsLoading = false;
    study->OnPlayerDepart();
    EXPECT_FALSE(light->Enabled());
    EXPECT_TRUE(lamp->ActiveSelf()) << "the light's object stays active";
}

// These saves set a position and name no furniture, so the position alone decides. The all-zero
// position counts as in bed although the bed stands at x -4; otherwise the character must be
// close, with 0.05 accepted and 0.2 refused.
TEST_F(Furniture, TheBedRuleOfTheLoad) {
    struct Case {
        const char* label;
        engine::Vec3 saved;
        bool inBed;
    };
    world.CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    for (const Case& c :
         {Case{"origin", {0, 0, 0}, true}, Case{"0.05 from the bed", {BedX + 0.05f, -0.05f, 0}, true},
          Case{"0.2 from the bed", {BedX + 0.2f, -0.05f, 0}, false}}) {
        SCOPED_TRACE(c.label);
        // Frees the character from the bed the previous case put it in, or the last case could
        // find the bed still current.
        pm->ExitInteraction();
        SaveData save;
        save.Player.Position = c.saved;
        SaveSteps::BuildRestoreSteps().front().restore(save);
        EXPECT_EQ(pm->GetCurrentInteractingFurniture() == bed, c.inBed);
        // In bed the character takes the bed's x and the usual height, so the origin case moves
        // from y 0 to -0.05. Out of bed the saved position is kept exactly.
        const engine::Vec3 expected = c.inBed ? engine::Vec3{BedX, -0.05f, 0} : c.saved;
        EXPECT_EQ(character->Position(), expected);
    }
}

TEST_F(Furniture, SoundsGoToTheirChannel) {
    auto mixerOwner = std::make_unique<engine::NullAudioMixer>();
    engine::AudioMixer::Set(std::move(mixerOwner));
    // The two channel players, as the title scene makes them (their fields set before they wake).
    engine::AudioSource* music = nullptr;
    engine::AudioSource* sfx = nullptr;
    for (auto type : {Audio::VolumeType::Music, Audio::VolumeType::SFX}) {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o =
                w.CreateObject(type == Audio::VolumeType::Music ? "MusicPlayer" : "SfxPlayer");
            (type == Audio::VolumeType::Music ? music : sfx) = o->AddComponent<engine::AudioSource>();
            o->AddComponent<AudioPlayer>()->volumeType = type;
            return o;
        });
    }
    // A level other than full, so the looping case can tell a copied channel level from a default
    // one.
    sfx->SetVolume(0.4f);
    const engine::AudioClipPtr clip = scenes::GeneratedSounds::Click();

    struct Case {
        const char* label;
        Audio::VolumeType type;
        bool loop;
    };
    for (const Case& c :
         {Case{"music", Audio::VolumeType::Music, true}, Case{"loop", Audio::VolumeType::SFX, true},
          Case{"one-shot", Audio::VolumeType::SFX, false}}) {
        SCOPED_TRACE(c.label);
        GenericFurnitureInteraction* f = AddGeneric(c.label, "Untagged", 0);
        f->playAudioOnArrive = true;
        f->furnitureAudioClip = clip;
        f->loopAudioOnArrive = c.loop;
        f->volumeType = c.type;
        // Lets the new piece start with its audio fields set before anything arrives at it.
        world.Step(Frame);
        f->OnPlayerArrive();
        if (c.type == Audio::VolumeType::Music) {
            EXPECT_EQ(music->clip, clip);
            EXPECT_TRUE(music->loop && music->IsPlaying());
        } else if (c.loop) {
            // A looping effect plays on a source of the piece's own, so the departure can stop it
            // without touching the shared player.
            ASSERT_TRUE(f->localSfxSource);
            EXPECT_TRUE(f->localSfxSource->IsPlaying());
            EXPECT_FLOAT_EQ(f->localSfxSource->Volume(), 0.4f) << "starts at the sound-effect level";
            f->OnPlayerDepart();
            EXPECT_FALSE(f->localSfxSource->IsPlaying());
        } else {
            // The count is exactly 1 because neither earlier case played a one-shot on the shared
            // source.
            EXPECT_EQ(sfx->ActiveOneShots(), 1);
        }
    }
    engine::AudioMixer::Set(nullptr);
}

TEST_F(Furniture, APieceWithoutAnAnimatorSaysSo) {
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it is removed before the test returns.
    // It is added before the stool exists, to catch an error logged at any point from its creation
    // on.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    // Made by hand because AddGeneric would give it an Animator.
    world.CreateObject("Stool")->AddComponent<GenericFurnitureInteraction>();
    world.Step(Frame);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"[GFI] No Animator on Stool"});
}

} // namespace
