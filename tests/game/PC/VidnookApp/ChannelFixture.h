#pragma once
// A world holding the channel model with both pages, the settings store in a temporary folder, and
// handles to the pieces the tests read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VidnookUi.h"
#include "scenes/VidnookPages.h"
#include "tests/engine/io/TempFolder.h"

class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::SettingsStore::ResetForTests(settingsDir.Path()); }
    void TearDown() override {
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
    }

    void Build() {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("VidnookWindow");
            model = scenes::BuildVidnookModel(w, root);
            scenes::BuildVidnookPageTabs(
                w, root, {{"Analytics", model.statisticsPage}, {"Monetize", model.monetizationPage}});
            return root;
        });
        world.Step(0.02f);
        world.Step(0.02f);
    }
    void SetSubs(int32_t subs) {
        model.stats->TotalSubs = subs;
        model.stats->UpdateUI();
    }
    // Shows a page the way the player does; buttons on a hidden page take no clicks.
    void OpenTab(const std::string& caption) {
        engine::SceneObject* tab = world.FindByName(caption + "Tab");
        ASSERT_TRUE(tab);
        tab->GetComponent<engine::Button>()->Click();
    }
    Monetization& M() { return *model.monetization; }
    static std::string Text(const engine::Handle<engine::Label>& label) {
        return vidnookui::TextOf(label.Get());
    }
    static bool Shown(const engine::Component* piece) { return piece && piece->Owner().ActiveSelf(); }

    enginetest::TempFolder settingsDir;
    engine::World world;
    scenes::VidnookModel model;
};
