/*
 * Drives a GameManager through whole frames of a World over a temporary save folder and checks
 * when it loads, restores, refreshes and writes the record. Each test hands in its own restore
 * steps and refresh blocks as lambdas, so it can hold loading open, count refreshes or look at the
 * disk from inside a step. The manager's instance and loading flag are static, and saves go
 * through a background writer, so a test flushes before it reads a file, except where it checks
 * that quit has already written.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "game/Data/GameManager.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

// Supplies the x of the starting pose for a fresh record. The test also has to tag the object
// "Bed"; the component doesn't do that itself.
class StandInBed : public engine::Component, public IFurnitureInteraction {
public:
    float x = 2.0f;
    void OnPlayerArrive() override {}
    void OnPlayerDepart() override {}
    float InteractionX() const override { return x; }
    bool PlayerShouldDisappear() const override { return true; }
};

// An owner that resets its value at start, as the wallet does, so a restore before its start would be lost.
class Owner : public engine::Component {
public:
    // Goes from -1 to 0 at start, so a restored 42 survives only if the restore comes after
    // OnStart.
    int value = -1;
    bool started = false;
    void OnStart() override {
        value = 0;
        started = true;
    }
};

class GameManagerFixture : public ::testing::Test {
protected:
    // Fills both lists inside the Instantiate callback, so they are in place before the manager's
    // first frame. The returned pointer may belong to a manager that has already destroyed itself,
    // as a second one does.
    GameManager* MakeManager(std::vector<GameManager::RestoreStep> steps = {},
                             std::vector<GameManager::RefreshBlock> blocks = {}) {
        GameManager* gm = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            auto* o = w.CreateObject("GameManager");
            gm = o->AddComponent<GameManager>();
            gm->restoreSteps = std::move(steps);
            gm->refreshBlocks = std::move(blocks);
            // A step that never waits, so that every load has a step to run.
            if (gm->restoreSteps.empty()) gm->restoreSteps.push_back({"none", nullptr, nullptr});
            return o;
        });
        return gm;
    }
    // Waits for background work before stepping, so a load finishes at the same frame on each run
    // and tests can count frames. One frame is 0.1 s, which the autosave test relies on.
    void Frame() {
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(0.1f);
    }
    // Returns the number of frames stepped, from 1, or -1 at the limit. The flag is read only
    // after a frame, because loading is raised in the start frame and a check before it could pass
    // too early.
    int FramesUntilLoaded(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!GameManager::IsLoading) return i;
        }
        return -1;
    }
    // Gives -1 when the main file doesn't parse, so a missing record can't pass for a count of 0.
    int MainSubs() {
        SaveSystem::Flush(std::chrono::seconds(10));
        auto r = SaveDataFromText(dir.Read("saveData.json"));
        return r ? r->Stats.TotalSubs : -1;
    }

    engine::World world;
    TempSaveFolder dir;
};

TEST_F(GameManagerFixture, SecondManagerDestroysItselfAndTheFirstKeepsEverything) {
    GameManager* first = MakeManager();
    Frame();
    GameManager* second = MakeManager();
    // No frame runs in between: the handle must already be empty when creation returns.
    engine::Handle<GameManager> h = second;
    EXPECT_FALSE(h);
    EXPECT_TRUE(GameManager::Instance.Is(first));
    EXPECT_GT(FramesUntilLoaded(), 0);
    EXPECT_NE(first->GetCurrentSave(), nullptr);
}

TEST_F(GameManagerFixture, FreshRecordWithoutABedKeepsDefaultsAndWritesNothing) {
    GameManager* gm = MakeManager();
    ASSERT_GT(FramesUntilLoaded(), 0);
    ASSERT_NE(gm->GetCurrentSave(), nullptr);
    EXPECT_EQ(gm->GetCurrentSave()->Player.Position, engine::Vec3(0, 0, 0));
    EXPECT_EQ(gm->GetCurrentSave()->Player.CameraPosition, engine::Vec3(-0.648f, 0, -10));
    SaveSystem::Flush(std::chrono::seconds(10));
    EXPECT_FALSE(dir.Has("saveData.json"));
}

TEST_F(GameManagerFixture, FreshRecordWithABedTakesTheBedPoseAndIsWrittenBeforeAnyStep) {
    auto* bedObject = world.CreateObject("Bed");
    bedObject->SetTag("Bed");
    bedObject->AddComponent<StandInBed>()->x = 3.5f;
    bool fileExistedAtStep = false;
    // The flush inside the step brings out a write queued earlier. Had the pose been saved only
    // after the steps, the file would still be absent here.
    GameManager* gm = MakeManager({{"probe", nullptr, [&](SaveData&) {
                                        SaveSystem::Flush(std::chrono::seconds(10));
                                        fileExistedAtStep = dir.Has("saveData.json");
                                    }}});
    ASSERT_GT(FramesUntilLoaded(), 0);
    EXPECT_TRUE(fileExistedAtStep);
    EXPECT_EQ(gm->GetCurrentSave()->Player.Position, engine::Vec3(3.5f, -0.05f, 0));
    EXPECT_EQ(gm->GetCurrentSave()->Player.CameraPosition, engine::Vec3(3.5f, 0, -10));
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Player.Position.x, 3.5f);
}

TEST_F(GameManagerFixture, StepRestoresItsOwnerAfterTheOwnersStartAndLoadingEndsOneFrameAfterTheLastStep) {
    SaveData saved;
    saved.Stats.TotalSubs = 42;
    dir.Write("saveData.json", SaveDataToText(saved));
    Owner* owner = nullptr;
    std::uint64_t restoredFrame = 0;
    MakeManager({{"owner", [&] { return world.FindFirst<Owner>() != nullptr; },
                  [&](SaveData& s) {
                      owner = world.FindFirst<Owner>();
                      EXPECT_TRUE(owner->started) << "restore runs after the owner's own start";
                      owner->value = s.Stats.TotalSubs;
                      restoredFrame = engine::Time::FrameCount();
                  }}});
    Frame();
    EXPECT_TRUE(GameManager::IsLoading) << "raised in the start frame";
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(GameManager::IsLoading) << "waits for its owner without a time limit";
    world.CreateObject("owner")->AddComponent<Owner>();
    // The owner is created between frames, so its start belongs to the next one, and the restore
    // must land in that same frame.
    const std::uint64_t ownerFrame = engine::Time::FrameCount() + 1;
    Frame();
    EXPECT_EQ(restoredFrame, ownerFrame);
    EXPECT_EQ(owner->value, 42);
    EXPECT_TRUE(GameManager::IsLoading);
    Frame();
    EXPECT_FALSE(GameManager::IsLoading);
}

TEST_F(GameManagerFixture, PauseAndQuitSaveOnlyWhenARecordIsThereAndNotWhileLoading) {
    int refreshes = 0;
    bool ownerReady = false;
    // The gate holds loading open after the record has arrived. The refresh block names no step
    // and stamps its running number into TotalSubs, so the file shows which save wrote it: 1 for
    // the pause, 2 for the quit.
    GameManager* gm = MakeManager({{"gate", [&] { return ownerReady; }, nullptr}},
                                  {{"", [&](SaveData& s) { s.Stats.TotalSubs = ++refreshes; }}});
    world.SendPause(true); // before the record arrives
    world.SendQuit();
    for (int i = 0; i < 10 && !gm->GetCurrentSave(); ++i)
        Frame();
    ASSERT_NE(gm->GetCurrentSave(), nullptr);
    ASSERT_TRUE(GameManager::IsLoading);
    world.SendPause(true); // while loading
    SaveSystem::Flush(std::chrono::seconds(10));
    EXPECT_FALSE(dir.Has("saveData.json"));
    EXPECT_EQ(refreshes, 0);
    ownerReady = true;
    ASSERT_GT(FramesUntilLoaded(), 0);
    world.SendPause(false); // resuming does nothing
    EXPECT_EQ(refreshes, 0);
    world.SendPause(true);
    EXPECT_EQ(MainSubs(), 1);
    world.SendQuit();
    // Read without a flush, which would hide a quit save still waiting for the writer.
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Stats.TotalSubs, 2) << "the quit save is on the disk when quit returns";
}

TEST_F(GameManagerFixture, AutosaveIntervalChangeTakesEffectFromTheNextWait) {
    int saves = 0;
    GameManager* gm = MakeManager({}, {{"", [&](SaveData&) { ++saves; }}});
    gm->autoSaveInterval = 1.0f;
    ASSERT_GT(FramesUntilLoaded(), 0);
    for (int i = 0; i < 5; ++i)
        Frame();                 // t = 0.1 .. about 0.9
    gm->autoSaveInterval = 0.2f; // the wait under way still lasts 1 s
    EXPECT_EQ(saves, 0);
    // The limits 1.05 and 1.45 lie halfway between frames, so rounding in the summed 0.1 s steps
    // can't change the frame count. The loops stop near 1.1 s, after the one long wait, and near
    // 1.5 s, after two more waits of 0.2 s: 1 save, then 3.
    while (engine::Time::SinceStart() < 1.05)
        Frame();
    EXPECT_EQ(saves, 1);
    while (engine::Time::SinceStart() < 1.45)
        Frame();
    EXPECT_EQ(saves, 3);
}

TEST_F(GameManagerFixture, SaveDuringLoadingLeavesPartsWhoseOwnerIsNotRestoredYet) {
    SaveData saved;
    saved.Stats.TotalSubs = 42;
    saved.PostButtons = {{1, 12345}};
    dir.Write("saveData.json", SaveDataToText(saved));
    bool buttonsReady = false;
    // A refresh block is tied to a restore step by name. "stats" passes at once while "buttons"
    // waits, so the early save must write 43 but keep the one saved button, which the second block
    // would clear.
    GameManager* gm =
        MakeManager({{"stats", nullptr, nullptr}, {"buttons", [&] { return buttonsReady; }, nullptr}},
                    {{"stats", [](SaveData& s) { s.Stats.TotalSubs = 43; }},
                     {"buttons", [](SaveData& s) { s.PostButtons.clear(); }}});
    for (int i = 0; i < 10 && !gm->GetCurrentSave(); ++i)
        Frame();
    ASSERT_TRUE(GameManager::IsLoading);
    gm->SaveEverything(); // a wallet change during loading, say
    SaveSystem::Flush(std::chrono::seconds(10));
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Stats.TotalSubs, 43) << "restored owners refresh as usual";
    ASSERT_EQ(onDisk->PostButtons.size(), 1u) << "cooldowns not restored yet must not be wiped";
    buttonsReady = true;
    ASSERT_GT(FramesUntilLoaded(), 0);
    // The same call now empties the list, which shows that the block was held back during loading
    // and not dropped.
    gm->SaveEverything();
    SaveSystem::Flush(std::chrono::seconds(10));
    EXPECT_TRUE(SaveDataFromText(dir.Read("saveData.json"))->PostButtons.empty());
}

} // namespace
