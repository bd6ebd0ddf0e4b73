/*
 * Drives the daily reward panel with stored settings, a fake clock and button clicks, and checks
 * what it offers, marks and pays into the wallet. Opening the panel reads the stored day and time
 * again, so one panel can serve a whole table of cases. Ads are never shown: a test raises the ad
 * manager's completion event itself, and the teardown checks that no listener is left on it. The
 * wallet is made before the panel, and the panel needs its first step before a button is clicked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Monetization/AdManager.h"
#include "game/UI/DailyReward.h"
#include "tests/game/UI/OverlayFixture.h"

namespace {

using engine::DateTime;

// Midnight UTC at the start of 10 March 2026. D + Day - 1 is thus the last tick of that date and D
// + Day the first of the next, which the edge cases below rely on.
const int64_t D = DateTime::FromParts(2026, 3, 10).Ticks();
constexpr int64_t Day = DateTime::TicksPerDay;
constexpr int64_t Hour = DateTime::TicksPerHour;

class DailyRewardTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        engine::Clock::Set(clock);
    }
    // The event is static and outlives a test, so a leftover listener would reach into the next
    // one. The count is checked before Clear, which would hide it, and before the base class tears
    // the scene down.
    void TearDown() override {
        EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u) << "no wait may outlive its sequence";
        AdManager::OnRewardedAdCompleted.Clear();
        engine::Clock::Set(nullptr);
        OverlayFixture::TearDown();
    }

    void At(int64_t ticks) { clock->SetUtcTicks(ticks); }
    // An absent value leaves its key as it is and does not erase it, so a table has to delete both
    // keys before each row.
    void Store(std::optional<int> dayIdx, std::optional<std::string> ticks) {
        if (dayIdx) engine::SettingsStore::SetInt(DailyReward::DayIdxKey, *dayIdx);
        if (ticks) engine::SettingsStore::SetString(DailyReward::LastTicksKey, *ticks);
    }

    // Sets every reference before the step that starts the component. An ad manager exists only on
    // request, because the doubled claim behaves differently without one.
    void Build(bool withAds = false) {
        if (withAds) ads = world.CreateObject("Ads")->AddComponent<AdManager>();
        engine::SceneObject* logic = world.CreateObject("DailyRewardLogic");
        daily = logic->AddComponent<DailyReward>();
        daily->panelRoot = world.CreateObject("Panel");
        daily->openPanelButton = MakeButton("Open");
        daily->closeButton = MakeButton("Close");
        daily->claimButton = MakeButton("Claim", daily->panelRoot.Get());
        daily->claimX2Button = MakeButton("ClaimX2", daily->panelRoot.Get());
        daily->selectedItemPanelSprite = selected;
        // Panel i and mark i share the zero-based day index. The mark is a child of its panel, so
        // dulling the panel would dull the mark too unless the mark is exempted.
        for (int i = 0; i < 7; ++i) {
            engine::SceneObject* p = world.CreateObject("Day" + std::to_string(i), daily->panelRoot.Get());
            p->AddComponent<engine::Image>()->sprite = plain;
            daily->itemPanels.push_back(p);
            daily->claimedIcons.push_back(world.CreateObject("Mark" + std::to_string(i), p));
        }
        // Lives outside the panel, so hiding the panel does not hide the badge.
        badge = world.CreateObject("Badge")->AddComponent<engine::Image>();
        daily->notificationIcon = badge;
        Step();
    }
    void Open() { daily->openPanelButton->Click(); }
    int MarkedCount() const {
        int n = 0;
        for (const auto& m : daily->claimedIcons)
            n += m->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Returns the change in balance, so a refused claim reads as 0 whatever earlier rows have
    // paid.
    float Claim() {
        const float before = Balance();
        daily->claimButton->Click();
        return Balance() - before;
    }
    // Stands in for the end of an ad. The default placement is the one the doubled claim accepts.
    static void EndAd(AdCompletionState state, const std::string& placement = "Rewarded_Android") {
        AdManager::OnRewardedAdCompleted.Raise(placement, state);
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(D);
    engine::SpritePtr plain = std::make_shared<engine::Sprite>();
    engine::SpritePtr selected = std::make_shared<engine::Sprite>();
    engine::Handle<DailyReward> daily;
    engine::Handle<AdManager> ads;
    engine::Handle<engine::Image> badge;
};

// Days are zero-based: dayIdx is the last day claimed, offered the day on display, and marked the
// number of days shown as claimed.
struct StateCase {
    const char* what;
    std::optional<int> dayIdx;
    std::optional<std::string> lastTicks;
    int64_t now;
    bool canClaim;
    int offered;
    int marked;
    float pays;
};

TEST_F(DailyRewardTest, StoredStateAndTodayDecideTheOffer) {
    const std::string d = std::to_string(D);
    // With index 2 stored at D, the same date still shows day 2 with three marks and pays nothing.
    // The next date offers day 3 for 700, and the one after that has broken the streak, so day 0
    // is offered for 200. Index 6 does not move on: day 6 is offered again with all seven marks.
    // Stored times that cannot be read count as a first run.
    const StateCase cases[] = {
        {"first run", {}, {}, D, true, 0, 0, 200},
        {"claimed today, last tick of the day", 2, d, D + Day - 1, false, 2, 3, 0},
        {"claimed yesterday", 2, d, D + Day, true, 3, 3, 700},
        {"a day missed", 2, d, D + 2 * Day, true, 0, 0, 200},
        {"after day 7, day 7 again", 6, d, D + Day, true, 6, 7, 1500},
        {"clock set back before the claim", 2, d, D - Day, false, 2, 3, 0},
        {"a stored time inside the day counts by its date", 2, std::to_string(D + 5 * Hour), D + Day, true, 3,
         3, 700},
        {"not a number", 2, "abc", D, true, 0, 0, 200},
        {"trailing text", 2, d + "x", D, true, 0, 0, 200},
        {"negative", 2, "-5", D, true, 0, 0, 200},
        {"beyond 64 bits", 2, "99999999999999999999", D, true, 0, 0, 200},
        {"beyond the last date", 2, std::to_string(DateTime::MaxTicks + 1), D, true, 0, 0, 200},
        {"an index at the top of the int range", INT_MAX, d, D + Day, true, 6, 7, 1500},
        {"a negative index", -7, d, D + Day, true, 0, 0, 200},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The claim at the end of the row before has written both keys, and Store would keep them
        // where this row has none.
        engine::SettingsStore::DeleteKey(DailyReward::DayIdxKey);
        engine::SettingsStore::DeleteKey(DailyReward::LastTicksKey);
        Store(c.dayIdx, c.lastTicks);
        At(c.now);
        // Built once, after the first row's state is in place. The later rows rely on Open to pick
        // up the new settings and time.
        if (!daily) {
            MakeWallet();
            Build();
        }
        Open();
        EXPECT_EQ(daily->CanClaim(), c.canClaim);
        EXPECT_EQ(daily->DisplayedDay(), c.offered);
        EXPECT_EQ(MarkedCount(), c.marked);
        EXPECT_EQ(badge->Owner().ActiveSelf(), c.canClaim);
        EXPECT_EQ(daily->claimButton->interactable, c.canClaim);
        // Comes last because a successful claim changes everything checked above.
        EXPECT_EQ(Claim(), c.pays);
    }
}

TEST_F(DailyRewardTest, SevenConsecutiveUtcDaysPayTheTableThenDaySevenRepeats) {
    MakeWallet();
    Build();
    const float expected[] = {200, 300, 500, 700, 900, 1000, 1500, 1500, 1500};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Claims at 13:00 each day, while the stored time must be that day's midnight: for i = 3
        // the clock stands at D + 3 days + 13 h and D + 3 days is stored.
        At(D + i * Day + 13 * Hour);
        Open();
        EXPECT_EQ(Claim(), expected[i]);
        EXPECT_EQ(Claim(), 0.0f) << "once a day";
        EXPECT_EQ(engine::SettingsStore::GetString(DailyReward::LastTicksKey), std::to_string(D + i * Day))
            << "midnight of the claim's day";
    }
    Restart();
    // Nine claims were made, but the index stops at 6 while the stored date goes on to the ninth
    // day.
    EXPECT_EQ(engine::SettingsStore::GetInt(DailyReward::DayIdxKey), 6);
    EXPECT_EQ(engine::SettingsStore::GetString(DailyReward::LastTicksKey), std::to_string(D + 8 * Day));
}

TEST_F(DailyRewardTest, ATimeZoneChangeGivesNoExtraClaim) {
    MakeWallet();
    At(D + 12 * Hour);
    Build();
    Open();
    EXPECT_EQ(Claim(), 200.0f);
    // From noon UTC on 10 March, +14 h gives 02:00 on the 11th in local time and -14 h gives 22:00
    // on the 9th. A comparison by local date would see another day, while the UTC date is
    // unchanged.
    for (int minutes : {14 * 60, -14 * 60}) {
        clock->SetUtcOffsetMinutes(minutes);
        Open();
        EXPECT_EQ(Claim(), 0.0f) << minutes;
    }
}

TEST_F(DailyRewardTest, OpenedBeforeMidnightClaimedAfterIt) {
    MakeWallet();
    Store(1, std::to_string(D));
    At(D + Day + 23 * Hour + 59 * DateTime::TicksPerMinute);
    Build();
    Open();
    EXPECT_EQ(daily->DisplayedDay(), 2);
    // Two minutes later the last claim is two dates back, which would count as a missed day if
    // judged afresh. The claim still pays the 500 offered when the panel was opened, and stores
    // the new date.
    At(D + 2 * Day + DateTime::TicksPerMinute);
    EXPECT_EQ(Claim(), 500.0f);
    EXPECT_EQ(engine::SettingsStore::GetString(DailyReward::LastTicksKey), std::to_string(D + 2 * Day));
}

TEST_F(DailyRewardTest, AClaimedDayIsDulledWithItsMarkFullyVisible) {
    MakeWallet();
    Build();
    Open();
    Claim();
    engine::SceneObject& first = *daily->itemPanels[0].Get();
    // StateAt gives the state with the parent groups taken in. The claimed panel still catches
    // touches but no longer reacts to them, while its mark keeps full alpha and lets touches
    // through.
    const engine::GroupState panel = engine::CanvasGroup::StateAt(first);
    EXPECT_FLOAT_EQ(panel.alpha, 0.5f);
    EXPECT_FALSE(panel.interactable);
    EXPECT_TRUE(panel.blocksRaycasts);
    const engine::GroupState mark = engine::CanvasGroup::StateAt(*daily->claimedIcons[0].Get());
    EXPECT_FLOAT_EQ(mark.alpha, 1.0f);
    EXPECT_FALSE(mark.blocksRaycasts);
    EXPECT_EQ(first.GetComponent<engine::Image>()->sprite, selected);
    EXPECT_EQ(daily->itemPanels[1]->GetComponent<engine::Image>()->sprite, plain);
    EXPECT_FALSE(daily->claimButton->interactable);
    EXPECT_FALSE(daily->claimX2Button->interactable);
    EXPECT_FALSE(badge->Owner().ActiveSelf());
}

struct AdCase {
    const char* what;
    const char* taps; // x: doubled claim, c: claim, in order
    std::string placement;
    AdCompletionState state;
    float pays;
    bool stillClaimable;
};

TEST_F(DailyRewardTest, TheDoubledClaimPaysOnlyForACompletedRewardedAd) {
    // Day 2 is worth 500, so a completed ad pays 1000. A second tap must not add a second wait,
    // and a plain claim made during the ad pays its 500 and leaves nothing for the ad's end to
    // double.
    const AdCase cases[] = {
        {"completed", "x", "Rewarded_Android", AdCompletionState::COMPLETED, 1000, false},
        {"skipped", "x", "Rewarded_Android", AdCompletionState::SKIPPED, 0, true},
        {"unknown end", "x", "Rewarded_Android", AdCompletionState::UNKNOWN, 0, true},
        {"two taps, one ad", "xx", "Rewarded_Android", AdCompletionState::COMPLETED, 1000, false},
        {"claimed while the ad ran", "xc", "Rewarded_Android", AdCompletionState::COMPLETED, 500, false},
        {"another placement", "x", "Interstitial_Android", AdCompletionState::COMPLETED, 0, true},
    };
    MakeWallet();
    Build(true);
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the last claim on the day before D with index 1, so each row starts with day 2 on
        // offer whatever the row before it did.
        engine::SettingsStore::SetInt(DailyReward::DayIdxKey, 1);
        engine::SettingsStore::SetString(DailyReward::LastTicksKey, std::to_string(D - Day));
        Open();
        ASSERT_EQ(daily->DisplayedDay(), 2);
        const float before = Balance();
        for (const char* t = c.taps; *t; ++t)
            (*t == 'x' ? daily->claimX2Button : daily->claimButton)->Click();
        EndAd(c.state, c.placement);
        EXPECT_EQ(Balance() - before, c.pays);
        EXPECT_EQ(daily->CanClaim(), c.stillClaimable);
        // The wait is over after every one of these ends, including the ones that pay nothing.
        EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
    }
}

TEST_F(DailyRewardTest, AnAdThatFailedToShowIsSettledByTheNextRewardedEnd) {
    MakeWallet();
    Build(true);
    Open();
    daily->claimX2Button->Click(); // the showing fails: the ad manager raises nothing
    // A second without any event leaves the wait in place and the plain claim still open.
    StepSeconds(1);
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 1u);
    EXPECT_TRUE(daily->CanClaim());
    EndAd(AdCompletionState::COMPLETED); // the next rewarded showing, whoever asked for it
    // The first day's 200, doubled.
    EXPECT_EQ(Balance(), 400.0f);
    EXPECT_FALSE(daily->CanClaim());
}

TEST_F(DailyRewardTest, WithoutAnAdManagerTheDoubledClaimWaitsForNothing) {
    MakeWallet();
    Build();
    Open();
    // With no ad manager the click must not leave a listener behind, or a later event could pay
    // for an ad nobody asked for.
    daily->claimX2Button->Click();
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
    EXPECT_TRUE(daily->CanClaim());
}

TEST_F(DailyRewardTest, DestroyedWhileAnAdRunsItNeitherCrashesNorPays) {
    MakeWallet();
    Build(true);
    Open();
    daily->claimX2Button->Click();
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 1u);
    world.Destroy(&daily->Owner());
    // The step carries out the destruction, which must take the wait off the static event. The
    // event raised afterwards then finds no listener.
    Step();
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
    EndAd(AdCompletionState::COMPLETED);
    EXPECT_EQ(Balance(), 0.0f);
}

TEST(DailyRewardTicks, OnlyAWholePositiveInRangeNumberIsRead) {
    EXPECT_EQ(DailyReward::ParseStoredTicks("638772480000000000"), 638772480000000000);
    EXPECT_EQ(DailyReward::ParseStoredTicks(std::to_string(DateTime::MaxTicks)), DateTime::MaxTicks);
    // A result of 0 means that no usable time was stored. Spaces, signs, other notations and 2 to
    // the power of 63, one above the signed 64-bit range, are all refused.
    for (const char* bad : {"", "0", " 1", "1 ", "+1", "0x10", "1e5", "-1", "9223372036854775808"})
        EXPECT_EQ(DailyReward::ParseStoredTicks(bad), 0) << bad;
}

} // namespace
