/*
 * Builds the object tree that the post panel needs and drives it in simulated time. A test calls
 * Build once, after changing screenSize if it needs another size, then starts a video with Post
 * and moves on with StepSeconds. The panel component sits on its own object beside the live panel
 * it shows and hides, so hiding the live panel does not deactivate the component. The settings
 * folder, random source and static events reach beyond one world, so SetUp and TearDown replace or
 * clear them around each test.
 */
#pragma once
// A live post panel with its labels, chat column and video screen, beside a real channel (statistics and
// monetization with four unlocked views), the settings store in a temporary folder and a seeded generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/PC/VidnookApp/ChatLineDatabase.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VideoConfigs.h"
#include "tests/engine/io/TempFolder.h"

// Stops the viewer simulation so a test reports the live count itself.
class PostPanelTestAccess {
public:
    static void StopSimulation(PostPanelController& p) { p.StopRoutine(p.simulationRoutine); }
    // Stores the count before updating, so the panel's last count and its live figures belong to
    // the same report. Stop the simulation first, or its own reports mix with these.
    static void Report(PostPanelController& p, int32_t viewers) {
        p.lastViewCount = viewers;
        p.UpdateLiveStats(viewers);
    }
};

class PostPanelFixture : public ::testing::Test {
protected:
    // The fixed seed gives the same viewer numbers in each run. It is set before Build, so nothing
    // draws from another source.
    void SetUp() override {
        engine::SettingsStore::ResetForTests(settingsDir.Path());
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(99));
    }
    // Handlers on these static events would outlast the world and its components, so they are
    // removed here while both still exist.
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
    }

    // With false, monetization stays null and the panel is given that null, which covers a channel
    // without revenue.
    void Build(bool withMonetization = true) {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Window");
            root->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1600, 900});
            stats = w.CreateObject("Stats", root)->AddComponent<StatsManager>();
            if (withMonetization) {
                monetization = w.CreateObject("Monetization", root)->AddComponent<Monetization>();
                // One locked and one unlocked panel per stream, added in step so that both lists
                // share the stream's index.
                for (int i = 0; i < Monetization::StreamCount; ++i) {
                    monetization->lockedPanels.emplace_back(w.CreateObject("Locked", root));
                    monetization->unlockedPanels.emplace_back(w.CreateObject("Unlocked", root));
                }
            }
            panel = w.CreateObject("Panel", root)->AddComponent<PostPanelController>();
            panel->monetization = monetization;
            engine::SceneObject* live = w.CreateObject("LivePanel", root);
            live->GetOrAddComponent<engine::RectTransform>()->Stretch();
            panel->panelRoot = live;
            panel->canvasGroup = live->AddComponent<engine::CanvasGroup>();
            panel->liveCountText = AddLabel(w, live, "Count");
            panel->viewsText = AddLabel(w, live, "Views");
            panel->subsText = AddLabel(w, live, "Subs");
            panel->remainingTimeText = AddLabel(w, live, "Remaining");
            panel->affiliateLiveClicksText = AddLabel(w, live, "Clicks");
            panel->adsWatchedText = AddLabel(w, live, "Ads");
            panel->merchItemsSoldText = AddLabel(w, live, "Items");
            engine::SceneObject* bar = w.CreateObject("Bar", live);
            bar->GetOrAddComponent<engine::RectTransform>();
            panel->videoProgressBar = bar->AddComponent<engine::Slider>();

            engine::SceneObject* screen = w.CreateObject("Screen", live);
            // The size is read here once; changing screenSize after Build has no effect.
            screen->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, screenSize);
            panel->videoScreen = screen->AddComponent<engine::Image>();
            engine::SceneObject* box = w.CreateObject("Box", live); // moved under the screen by the panel
            auto* boxRect = box->GetOrAddComponent<engine::RectTransform>();
            // A zero size makes the panel fall back to its default of 40 by 40.
            boxRect->sizeDelta = {0, 0};
            panel->bounceBox = boxRect;

            engine::SceneObject* view = w.CreateObject("Chat", live);
            view->GetOrAddComponent<engine::RectTransform>()->Place({1, 1}, {0, 0}, {520, 800});
            scroll = view->AddComponent<engine::ScrollView>();
            engine::SceneObject* content = w.CreateObject("ChatContent", view);
            auto* contentRect = content->GetOrAddComponent<engine::RectTransform>();
            // Anchors and pivot lie on the top edge, so the column spans the width of the view and
            // grows downwards as messages are added.
            contentRect->anchorMin = {0, 1};
            contentRect->anchorMax = {1, 1};
            contentRect->pivot = {0.5f, 1};
            content->AddComponent<engine::VerticalLayoutGroup>();
            scroll->content = contentRect;
            panel->chatContent = contentRect;
            // Acts as the message template: each call makes a new 500 by 36 label under the given
            // parent. It captures nothing, so it may be kept longer than this call.
            panel->chatMessagePrefab = [](engine::World& world, engine::SceneObject* parent) {
                engine::SceneObject* m = world.CreateObject("Message", parent);
                m->GetOrAddComponent<engine::RectTransform>()->sizeDelta = {500, 36};
                m->AddComponent<engine::Label>();
                return m;
            };
            panel->chatDatabase = ChatLineDatabase::Load();
            // Hidden until a video is posted, so a test can tell that posting is what shows it.
            live->SetActive(false);
            return root;
        });
        world.Step(0.02f);
        world.Step(0.02f);
    }

    static engine::Handle<engine::Label> AddLabel(engine::World& w, engine::SceneObject* parent,
                                                  const char* name) {
        engine::SceneObject* o = w.CreateObject(name, parent);
        o->GetOrAddComponent<engine::RectTransform>();
        return o->AddComponent<engine::Label>();
    }
    // An empty handle gives a marker text, so a missing label fails the comparison instead of
    // being dereferenced.
    static std::string Text(const engine::Handle<engine::Label>& label) {
        return label ? label->text : "<none>";
    }

    // The row is not checked; it must be a valid index into the configs.
    void Post(int row = 0) { panel->Show(VideoConfigs::configs[static_cast<size_t>(row)]); }
    void StepSeconds(float seconds, float dt = 0.05f) {
        // Stopping half a step early absorbs the error of adding up floats: 10.5 s at 0.05 is 210
        // frames, where a sum just below 10.5 would otherwise add one more.
        for (float t = 0; t < seconds - dt * 0.5f; t += dt)
            world.Step(dt);
    }
    int Messages() const { return static_cast<int>(panel->chatContent->Owner().ChildCount()); }
    int LinesPosted() const { return panel->ChatLinesPosted(); }

    // Declared before the world, so the folder is removed only after the components are gone.
    enginetest::TempFolder settingsDir;
    engine::World world;
    engine::Vec2 screenSize{960, 540};
    // Plain pointers into the world, which owns the objects; null until Build has run.
    StatsManager* stats = nullptr;
    Monetization* monetization = nullptr;
    PostPanelController* panel = nullptr;
    engine::ScrollView* scroll = nullptr;
};
