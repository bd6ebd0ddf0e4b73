#pragma once
// A world of its own with a wallet and a fresh settings folder, for the overlay panels' components.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/PC/WallooApp/PayApp.h"
#include "tests/engine/io/TempFolder.h"

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::ResetForTests(folder.Path());
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        PayApp::OnGrandTotalChanged.Clear();
        engine::SettingsStore::ResetForTests("");
    }

    PayApp* MakeWallet() {
        wallet = world.CreateObject("Wallet")->AddComponent<PayApp>();
        return wallet.Get();
    }
    float Balance() const { return wallet ? wallet->GrandTotal() : -1.0f; }

    // A button with a caption label, as the scene builds them.
    engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        auto* b = o->AddComponent<engine::Button>();
        world.CreateObject("Caption", o)->AddComponent<engine::Label>();
        return b;
    }
    static std::string Caption(const engine::Button* b) {
        return b->Owner().GetComponentInChildren<engine::Label>()->text;
    }
    // Forgets the settings in memory and reads them back from the folder, as the next run would.
    void Restart() { engine::SettingsStore::ResetForTests(folder.Path()); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(1.0f / 60.0f);
    }
    void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

    enginetest::TempFolder folder;
    engine::World world;
    engine::Handle<PayApp> wallet;
};
