// The profile page: the editable channel name, the joined date stored once, and the inbox dot that the
// sponsorship events light.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/Profile.h"
#include "scenes/VidnookChannel.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/text/CultureScope.h"

namespace {

using engine::SettingsStore;

// 2026-03-05 23:30 UTC; an hour ahead locally it is already the 6th.
constexpr int64_t March5Late = 639083502000000000;

// Shared by the tests below: each gets its own settings folder, a clock it controls and a world
// with nothing in it until Build runs. The folder and the clock are declared before the world, so
// they are destroyed after it and outlast the page.
class ProfileTest : public engine::test::CultureTest {
protected:
    void SetUp() override {
        CultureTest::SetUp();
        Use("en-US");
        // The store is static, so without this reset a joined date written by one test would still
        // be there for the next, and the page would keep it.
        SettingsStore::ResetForTests(settingsDir.Path());
        engine::Clock::Set(clock);
    }
    void TearDown() override {
        engine::Clock::Set(nullptr);
        // These events are static too. Clearing them keeps handlers of this test's page from being
        // called by a later test.
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
        CultureTest::TearDown();
    }

    // The page as the game builds it, beside a channel whose deal progress is `postsThisDeal`.
    void Build(int postsThisDeal = 0, bool withJoinedLabel = true) {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Root");
            root->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1460, 836});
            monetization = w.CreateObject("Monetization", root)->AddComponent<Monetization>();
            page = scenes::BuildProfilePage(w, root);
            profile = page->GetComponent<Profile>();
            // The label is dropped while the tree is still being built, before the world takes its
            // first step with the page.
            if (!withJoinedLabel) profile->joinedDateText.Reset();
            return root;
        });
        // Set before the first step, so a page that starts up with a deal under way already finds
        // the progress; the inbox dot depends on it.
        monetization->SetPostsThisDeal(postsThisDeal);
        world.Step(0.02f);
        world.Step(0.02f);
    }
    bool DotShown() const { return profile->inboxNotificationDot->ActiveSelf(); }
    engine::Button& Confirm() const { return *profile->confirmButton; }
    engine::InputField& Field() const { return *profile->nameInputField; }

    enginetest::TempFolder settingsDir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(March5Late);
    engine::World world;
    Monetization* monetization = nullptr;
    engine::SceneObject* page = nullptr;
    Profile* profile = nullptr;
};

TEST_F(ProfileTest, TheNameCanBeConfirmedOnlyWithSomethingBesidesWhiteSpaceAndIsTakenAsTyped) {
    Build();
    struct Case {
        const char* typed;
        bool confirmable;
    };
    // U+3000 is the ideographic space, so white space beyond ASCII must be refused as well.
    const Case cases[] = {{"", false},       {"   ", false}, {"\t", false},
                          {"\u3000", false}, {" a ", true},  {"Night Owl", true}};
    // One page serves all the cases. A text left by the previous case, such as " a ", must
    // therefore be gone when the editor opens again, and each case has to end with the panel
    // closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        profile->editButton->Click();
        ASSERT_TRUE(profile->editPanel->ActiveSelf());
        EXPECT_EQ(Field().Text(), "") << "the editor always opens empty";
        EXPECT_FALSE(Confirm().interactable);
        Field().SetText(c.typed);
        EXPECT_EQ(Confirm().interactable, c.confirmable);
        if (!c.confirmable) {
            // With nothing to confirm, the close button is the way out that leaves the panel ready
            // for the next case.
            profile->closeButton->Click();
            EXPECT_FALSE(profile->editPanel->ActiveSelf());
            continue;
        }
        Confirm().Click();
        // " a " keeps both of its spaces: white space decides whether a name is accepted, but is
        // not trimmed from it.
        EXPECT_EQ(profile->profileNameText->text, c.typed);
        EXPECT_FALSE(profile->editPanel->ActiveSelf());
    }
}

TEST_F(ProfileTest, TheJoinedDateIsStoredOnceInTheLocalDate) {
    // An hour behind UTC it is 22:30, still the 5th.
    clock->SetUtcOffsetMinutes(-60);
    Build();
    EXPECT_EQ(SettingsStore::GetString(Profile::JoinedDateKey), "March 5, 2026");
    EXPECT_EQ(profile->joinedDateText->text, "Joined: March 5, 2026");
    std::string onDisk;
    // Reads the file itself, without asking the store to flush, so a date held only in memory
    // would fail here.
    ASSERT_TRUE(engine::Files::ReadAllText(settingsDir.Path() + "/" + SettingsStore::FileName, onDisk));
    EXPECT_NE(onDisk.find("March 5, 2026"), std::string::npos) << "flushed at once";
}

TEST_F(ProfileTest, AStoredJoinedDateIsNeverRewritten) {
    // Has to come before Build, because the page stores today's date when it finds none.
    SettingsStore::SetString(Profile::JoinedDateKey, "January 1, 2020");
    // Moves the clock on by 400 days, so a date that was worked out again could not match the
    // stored one.
    clock->AdvanceSeconds(400 * 86400.0);
    Build();
    EXPECT_EQ(SettingsStore::GetString(Profile::JoinedDateKey), "January 1, 2020");
    EXPECT_EQ(profile->joinedDateText->text, "Joined: January 1, 2020");
}

TEST_F(ProfileTest, WithoutTheDateLabelTheDateIsStillStored) {
    // 23:30 UTC plus one hour is 00:30 on the 6th. A date taken from UTC would read March 5 and
    // fail.
    clock->SetUtcOffsetMinutes(60);
    Build(0, /*withJoinedLabel=*/false);
    EXPECT_EQ(SettingsStore::GetString(Profile::JoinedDateKey), "March 6, 2026");
}

TEST_F(ProfileTest, TheInboxDotFollowsTheSponsorshipEventsUntilTheInboxIsOpened) {
    enum Step { Unlocked, Reset, OpenInbox };
    struct Case {
        const char* name;
        int unlockedSetting;
        int postsThisDeal;
        std::vector<Step> steps;
        bool dot;
    };
    // The steps run in order on a page that has already started. In "reset after the inbox" the
    // unlock lights the dot, opening the inbox puts it out and the reset lights it again. The
    // stored setting is 0 there, so it is the raised event that tells the page of the unlock; with
    // no unlock, the same reset leaves the dot dark.
    const Case cases[] = {
        {"nothing", 0, 0, {}, false},
        {"unlocked before", 1, 0, {}, true},
        {"unlocked before, deal under way", 1, 2, {}, false},
        {"reset while locked", 0, 0, {Reset}, false},
        {"unlocked now", 0, 0, {Unlocked}, true},
        {"inbox opened", 0, 0, {Unlocked, OpenInbox}, false},
        {"reset after the inbox", 0, 0, {Unlocked, OpenInbox, Reset}, true},
        {"only the integer 1 counts", 2, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::SetInt(Monetization::UnlockedSponsorshipsKey, c.unlockedSetting);
        // The previous case's page has to go before the new one is built, or both would be in the
        // world. The setting is already in place by then, ready for the new page's start.
        world.DestroyEverything();
        Build(c.postsThisDeal);
        for (Step step : c.steps) {
            if (step == Unlocked) Monetization::OnSponsorshipsUnlocked.Raise();
            if (step == Reset) Monetization::OnSponsorshipProgressReset.Raise();
            if (step == OpenInbox) {
                // Going in and back out leaves the panel closed, so the dot is judged after the
                // visit and has to stay out once the inbox is left.
                profile->inboxButton->Click();
                EXPECT_TRUE(profile->inboxPanel->ActiveSelf());
                profile->backButton->Click();
                EXPECT_FALSE(profile->inboxPanel->ActiveSelf());
            }
        }
        EXPECT_EQ(DotShown(), c.dot);
    }
}

TEST_F(ProfileTest, TheInboxOffersSponsorshipsOnlyOnceTheyHaveUnlocked) {
    struct Case {
        const char* name;
        int unlockedSetting;
        bool unlockNow;
        bool offer;
    };
    for (const Case& c : {Case{"locked", 0, false, false}, Case{"unlocked in an earlier run", 1, false, true},
                          Case{"unlocked while the page is up", 0, true, true}}) {
        SCOPED_TRACE(c.name);
        SettingsStore::SetInt(Monetization::UnlockedSponsorshipsKey, c.unlockedSetting);
        world.DestroyEverything();
        Build();
        // Holds even when the setting is already 1: the offer waits for the inbox to be opened.
        EXPECT_FALSE(profile->sponsorshipMessagePanel->ActiveSelf()) << "hidden at start";
        if (c.unlockNow) Monetization::OnSponsorshipsUnlocked.Raise();
        profile->inboxButton->Click();
        EXPECT_EQ(profile->sponsorshipMessagePanel->ActiveSelf(), c.offer);
        EXPECT_EQ(profile->emptyInboxText->ActiveSelf(), !c.offer);
    }
}

TEST_F(ProfileTest, AGonePageHearsNoMoreEvents) {
    // Counted before the page exists, so the checks measure what Build adds, one handler per
    // event, whatever was registered earlier.
    const std::size_t unlocked = Monetization::OnSponsorshipsUnlocked.Count();
    const std::size_t reset = Monetization::OnSponsorshipProgressReset.Count();
    Build();
    EXPECT_EQ(Monetization::OnSponsorshipsUnlocked.Count(), unlocked + 1);
    EXPECT_EQ(Monetization::OnSponsorshipProgressReset.Count(), reset + 1);
    // From the next step on, `page` and `profile` point to destroyed objects and must not be used;
    // the checks after it go through the static events alone.
    world.Destroy(page);
    world.Step(0.02f);
    EXPECT_EQ(Monetization::OnSponsorshipsUnlocked.Count(), unlocked) << "the page still listens";
    EXPECT_EQ(Monetization::OnSponsorshipProgressReset.Count(), reset) << "the page still listens";
    // A handler left behind would run on the freed page here (the sanitizers see it).
    Monetization::OnSponsorshipsUnlocked.Raise();
    Monetization::OnSponsorshipProgressReset.Raise();
}

} // namespace
