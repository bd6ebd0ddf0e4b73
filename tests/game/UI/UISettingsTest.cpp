/*
 * Checks that a tap on a social link hands its URL to the browser, pays 500 the first time only,
 * stores a claimed mark and hides the link's tag about 2.5 seconds later. Each test creates the
 * wallet, then calls Build, which wires the component before stepping the world, and then taps and
 * steps. Marks written to SettingsStore before Build act as those of an earlier run. A recording
 * browser is installed for the length of each test, so links are only noted.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "game/UI/UISettings.h"
#include "tests/game/UI/OverlayFixture.h"

namespace {

class UISettingsTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        engine::Browser::Set(browser);
    }
    void TearDown() override {
        // The browser is static state, so it is cleared before the base fixture is torn down, in
        // the reverse order of SetUp.
        engine::Browser::Set(nullptr);
        OverlayFixture::TearDown();
    }

    // linksWired may be at most LinkCount; the slots above it keep their defaults, as in a scene
    // with fewer buttons.
    void Build(int linksWired = UISettings::LinkCount) {
        engine::SceneObject* logic = world.CreateObject("SettingsLogic");
        settings = logic->AddComponent<UISettings>();
        settings->settingsPanel = world.CreateObject("Panel");
        settings->settingsButton = MakeButton("Open");
        settings->backButton = MakeButton("Back");
        for (int i = 0; i < linksWired; ++i) {
            settings->urls[i] = "https://link" + std::to_string(i) + ".example/";
            settings->socialButtons[i] =
                MakeButton("Social" + std::to_string(i), settings->settingsPanel.Get());
            settings->socialPanels[i] =
                world.CreateObject("Tag" + std::to_string(i), &settings->socialButtons[i]->Owner());
        }
        Step();
    }
    void Tap(int i) { settings->socialButtons[i]->Click(); }
    bool TagShown(int i) const { return settings->socialPanels[i]->ActiveSelf(); }

    std::shared_ptr<engine::RecordingBrowser> browser = std::make_shared<engine::RecordingBrowser>();
    engine::Handle<UISettings> settings;
};

TEST_F(UISettingsTest, FirstTapOpensPaysAndHidesTheTagLaterOnlyOnce) {
    MakeWallet();
    Build();
    Tap(0);
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0], "https://link0.example/");
    EXPECT_EQ(Balance(), 500.0f);
    Restart();
    EXPECT_EQ(engine::SettingsStore::GetInt("UISettings_YouTubeClaimed"), 1) << "flushed at once";
    // 2.4 s and then 2.6 s in total lie on either side of the 2.5 s delay, so the tag may go
    // neither early nor late.
    StepSeconds(2.4);
    EXPECT_TRUE(TagShown(0));
    StepSeconds(0.2);
    EXPECT_FALSE(TagShown(0));
    Tap(0);
    EXPECT_EQ(browser->opened.size(), 2u) << "every tap opens the link";
    EXPECT_EQ(Balance(), 500.0f);
}

TEST_F(UISettingsTest, MarksFromAnEarlierRunHideTagsAndPayNothing) {
    // Must be stored before Build, whose step already hides the tags of claimed links.
    engine::SettingsStore::SetInt("UISettings_InstagramClaimed", 1);
    engine::SettingsStore::SetInt("UISettings_XClaimed", 1);
    MakeWallet();
    Build();
    EXPECT_TRUE(TagShown(0));
    EXPECT_FALSE(TagShown(1));
    EXPECT_TRUE(TagShown(2));
    EXPECT_FALSE(TagShown(3));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < UISettings::LinkCount; ++i)
            Tap(i);
    // Only links 0 and 2 were unclaimed, so two rounds over four links pay 2 * 500 but open 8
    // pages.
    EXPECT_EQ(Balance(), 1000.0f);
    EXPECT_EQ(browser->opened.size(), 8u);
}

TEST_F(UISettingsTest, AHiddenTagStaysHiddenAndClosingThePanelStillHidesOne) {
    MakeWallet();
    Build();
    // Hidden by hand without a claimed mark, so the tap still has to pay.
    settings->socialPanels[1]->SetActive(false);
    Tap(1);
    EXPECT_EQ(Balance(), 500.0f);
    EXPECT_FALSE(TagShown(1));
    Tap(2);
    settings->backButton->Click();
    EXPECT_FALSE(settings->settingsPanel->ActiveSelf());
    StepSeconds(2.6);
    EXPECT_FALSE(TagShown(2)) << "the wait runs on the logic object, not on the closed panel";
    settings->settingsButton->Click();
    EXPECT_TRUE(settings->settingsPanel->ActiveSelf());
}

TEST_F(UISettingsTest, ARefusedLinkStillPaysAndFewerButtonsAreSkipped) {
    MakeWallet();
    Build(2);
    // Replaced after Build, so the address must be read at the tap.
    settings->urls[0] = "javascript:alert(1)";
    Tap(0);
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(Balance(), 500.0f);
    // Index 2 has no button here, and asking about it must still give a plain false.
    EXPECT_FALSE(settings->IsClaimed(2));
}

} // namespace
