/*
 * Builds the wallet's object tree in a world that moves on only when a test calls Frame or Type.
 * When given a save, Build writes the file first, creates the manager that reads it, and then runs
 * frames until loading is over, so a test gets `app` with its data restored. Input, the save
 * folder and the wallet's static event are set up or cleared around each test, because they are
 * shared by the whole process.
 */
#pragma once
// The wallet app as the game scene builds it, in a world of its own, optionally with a game manager that
// runs only the wallet's restore step and refresh block against a temporary save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/Data/GameManager.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/WalletApp.h"
#include "tests/engine/text/CultureScope.h"
#include "tests/game/Data/SaveTestSupport.h"

class WalletFixture : public engine::test::CultureTest {
protected:
    // Has to equal both the step's name and the `afterStep` of its refresh block; if either
    // differs, nothing is picked for it and the saved wallet data is not applied or shown.
    static constexpr const char* WalletStep = "LoadPayAppDataWhenReady";

    void SetUp() override {
        CultureTest::SetUp();
        Use("en-US");
        engine::Screen::SetSize(1920, 1080);
        // The main input is one shared object, so it is reset before and after a test to keep keys
        // and text from leaking between tests.
        engine::UiInput::Main().Reset();
    }
    void TearDown() override {
        engine::UiInput::Main().Reset();
        PayApp::OnGrandTotalChanged.Clear();
        CultureTest::TearDown();
    }

    // The wallet alone; with `saved`, a game manager first loads that record through the wallet's step.
    void Build(bool debugMoney = false, const SaveData* saved = nullptr) {
        // The file must exist before the manager is created, since that is what starts the load.
        if (saved) dir.Write("saveData.json", SaveDataToText(*saved));
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Root");
            root->GetOrAddComponent<engine::RectTransform>()->Stretch();
            root->AddComponent<engine::Canvas>();
            w.CreateObject("EventSystem", root)->AddComponent<engine::EventSystem>();
            if (saved) {
                auto* gm = w.CreateObject("GameManager", root)->AddComponent<GameManager>();
                for (auto& step : SaveSteps::BuildRestoreSteps())
                    if (step.name == WalletStep) gm->restoreSteps.push_back(step);
                for (auto& block : SaveSteps::BuildRefreshBlocks())
                    if (block.afterStep == WalletStep) gm->refreshBlocks.push_back(block);
            }
            engine::SceneObject* window = w.CreateObject("WallooWindow", root);
            window->GetOrAddComponent<engine::RectTransform>()->Stretch();
            engine::SceneObject* content = w.CreateObject("WallooContent", window);
            content->GetOrAddComponent<engine::RectTransform>()->Stretch();
            app = scenes::BuildWalletApp(w, content, debugMoney);
            return root;
        });
        Frame();
        if (!saved) return;
        // Loading is spread over frames; the limit of 100 makes a stuck load fail at the check
        // below.
        for (int i = 0; i < 100 && GameManager::IsLoading; ++i)
            Frame();
        ASSERT_FALSE(GameManager::IsLoading);
    }

    void Frame() {
        engine::UiInput::Main().BeginFrame();
        // Background work is finished before the world steps, so its results are there in the same
        // frame whatever the thread timing.
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(1.0f / 60.0f);
    }
    // Typed into the focused id field, one frame.
    void Type(const std::string& text) {
        // The field needs the focus before the text arrives. Frame cannot be used here, as the
        // text has to go in between the start of the input frame and the step.
        app->walletIdInput->ActivateInputField();
        engine::UiInput& in = engine::UiInput::Main();
        in.BeginFrame();
        in.TypeText(text);
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(1.0f / 60.0f);
    }
    std::optional<SaveData> OnDisk() {
        SaveSystem::Flush(std::chrono::seconds(10));
        return SaveDataFromText(dir.Read("saveData.json"));
    }

    static std::string TextOf(const engine::Handle<engine::Label>& label) {
        // A missing label gives a readable mismatch in the test's output instead of a crash.
        return label ? label->text : "<none>";
    }
    // Also false for an object that is gone or was not assigned, so a false result does not show
    // that the object exists.
    static bool Shown(const engine::Handle<engine::SceneObject>& o) { return o && o->ActiveSelf(); }

    // Declared before the world, so the folder is still there while the world is being destroyed.
    TempSaveFolder dir;
    engine::World world;
    PayApp* app = nullptr;
};
