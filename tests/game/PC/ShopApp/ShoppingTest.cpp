// The shop: buying with the balance, unlocking by rewarded ads (every pending wait settles on the next end
// of a rewarded showing), the save record it keeps and restores, and waits that end with the shop.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/DailyReward.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/game/PC/ShopApp/ShopFixture.h"

namespace {

// Builds one saved purchase as the record holds it. The ad count goes in raw, so tests can hand
// the load a negative or huge count, and whole entries are compared with == against what comes
// back.
ShopPurchaseData Entry(const std::string& section, int index, bool purchased, int ads) {
    ShopPurchaseData e;
    e.SectionName = section;
    e.ItemIndex = index;
    e.Purchased = purchased;
    e.AdsWatched = ads;
    return e;
}

class ShoppingTest : public ShopFixture {};

// The first item costs 1000, so a balance of 999 is one short. A refusal must leave no trace: the
// balance stays, the item stays unowned and no entry is written to the record.
TEST_F(ShoppingTest, TooLittleMoneyIsRefusedWithAFloatingLineThatFadesOut) {
    Build(WithBalance(999));
    EXPECT_EQ(moneyText->text, "999 Ð");
    views[0].buy->Click();
    engine::SceneObject* refusal = world.FindByName(Shopping::RefusalObjectName);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->Parent(), views[0].offer);
    EXPECT_EQ(refusal->GetComponent<engine::Label>()->text, "Not enough DC");
    // The refusal line starts at the height of the buy button, so its rise is measured from there.
    const float startY = views[0].buy->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    views[0].buy->Click(); // a second line floats on its own
    Seconds(0.5f);
    auto* label = refusal->GetComponent<engine::Label>();
    // Half a second gives about 25 units of rise and half the opacity. The margins allow for the
    // time being stepped in whole frames.
    EXPECT_NEAR(refusal->GetComponent<engine::RectTransform>()->anchoredPosition.y, startY + 25.0f, 1.5f);
    EXPECT_NEAR(label->color.a, 0.5f, 0.03f);
    // With the 0.5 s before, 1.1 s have now passed, longer than a line lives. The lookup goes by a
    // name both lines share, so a null result means that the second one is gone too.
    Seconds(0.6f);
    EXPECT_EQ(world.FindByName(Shopping::RefusalObjectName), nullptr);
    EXPECT_FLOAT_EQ(Balance(), 999.0f);
    EXPECT_FALSE(Owned(0));
    EXPECT_TRUE(Record()->ShopPurchases.empty());
}

// The other side of the limit: a balance equal to the price is enough, and 1000 - 1000 leaves
// exactly 0.
TEST_F(ShoppingTest, ExactlyEnoughBuysAndTheSaveForThePurchaseHoldsBoth) {
    Build(WithBalance(1000));
    views[0].buy->Click();
    EXPECT_FLOAT_EQ(Balance(), 0.0f);
    EXPECT_EQ(moneyText->text, "0 Ð");
    EXPECT_TRUE(Owned(0));
    EXPECT_FALSE(views[0].buy->Owner().ActiveSelf());
    ASSERT_EQ(Record()->ShopPurchases.size(), 1u);
    EXPECT_EQ(Record()->ShopPurchases[0], Entry("Decor", 0, true, 0));
    // The file must show the spent money and the purchase together. A save taken between the two
    // changes would restore either an item that was never paid for or a payment without its item.
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_FLOAT_EQ(disk->PayApp.GrandTotal, 0.0f);
    ASSERT_EQ(disk->ShopPurchases.size(), 1u);
    EXPECT_TRUE(disk->ShopPurchases[0].Purchased);
}

// The second item is free, so a balance of 0 still covers it. Other tests use it as a purchase
// that needs no money.
TEST_F(ShoppingTest, AFreeItemIsBoughtWithNothing) {
    Build(WithBalance(0));
    views[1].buy->Click();
    EXPECT_TRUE(Owned(1));
    EXPECT_FLOAT_EQ(Balance(), 0.0f);
}

struct AdCase {
    // The ad count in the save before the shop starts. For 0 no entry is added at all, so those
    // cases also cover an item the record has never seen.
    int saved;
    // A tap ending C completed, S skipped, F failed to show; D a completed showing asked for elsewhere
    // (the daily reward's).
    std::string outcomes;
    // The text expected at the end, ads credited over ads needed. It isn't capped: 4/3 is a valid
    // result.
    std::string label;
    bool owned;
};

// GoogleTest finds this function through the type of its argument and uses it to describe a
// failing case, so it has to stay in the namespace of AdCase.
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << "saved " << c.saved << " then " << c.outcomes;
}

class AdSequences : public ShopFixture, public ::testing::WithParamInterface<AdCase> {};

// A failed showing leaves its wait pending, and later taps add waits of their own. The next
// showing that ends settles them together, so one completed ad can credit several taps.
TEST_P(AdSequences, EveryPendingWaitSettlesOnTheNextEndOfARewardedShowing) {
    const AdCase& c = GetParam();
    SaveData saved = WithBalance(0);
    if (c.saved) saved.ShopPurchases.push_back(Entry("Decor", 0, false, c.saved));
    Build(saved);
    for (char o : c.outcomes) {
        if (o != 'D') {
            WatchAd(0, o);
            continue;
        }
        // Raised directly, with no tap on the shop's button, so it adds no wait and only settles
        // those already pending.
        AdManager::OnRewardedAdCompleted.Raise("Rewarded_Android", AdCompletionState::COMPLETED);
        Frame();
    }
    EXPECT_EQ(views[0].adsText->text, c.label);
    EXPECT_EQ(Owned(0), c.owned);
    // Reaching the needed count unlocks the item, and the watch button then stops taking taps.
    if (c.owned) {
        EXPECT_FALSE(views[0].watch->interactable);
    }
    // The sequences all end in C, S or D, so whatever an earlier F left pending must be settled by
    // now. A handler still registered here would credit an ad shown later.
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u) << "no wait left behind";
}

// FC gives 2/3 because the completed ad pays its own tap and the failed one before it. From 2
// saved ads, FFD pays two waits for 4/3 and FFC pays three for 5/3. FS ends at 0/3: the skip
// settles both waits without credit.
INSTANTIATE_TEST_SUITE_P(Shop, AdSequences,
                         ::testing::Values(AdCase{0, "C", "1/3", false}, AdCase{0, "S", "0/3", false},
                                           AdCase{0, "FC", "2/3", false}, AdCase{0, "CCC", "3/3", true},
                                           AdCase{2, "FFD", "4/3", true}, AdCase{2, "FFC", "5/3", true},
                                           AdCase{0, "SC", "1/3", false}, AdCase{0, "FS", "0/3", false}));

TEST_F(ShoppingTest, AnyCompletedRewardedShowingCreditsButAnotherPlacementOnlyEndsTheWait) {
    Build(WithBalance(0));
    WatchAd(0, 'F');
    // The daily reward's ad, say: the shop's wait is credited all the same.
    AdManager::OnRewardedAdCompleted.Raise("Rewarded_Android", AdCompletionState::COMPLETED);
    Frame();
    EXPECT_EQ(views[0].adsText->text, "1/3");
    WatchAd(0, 'F');
    // The other placement ends the wait without credit. The rewarded completion follows with no
    // frame between, so the wait must already be settled when it arrives; otherwise the count
    // would read 2/3.
    AdManager::OnRewardedAdCompleted.Raise("Interstitial_Android", AdCompletionState::COMPLETED);
    AdManager::OnRewardedAdCompleted.Raise("Rewarded_Android", AdCompletionState::COMPLETED);
    Frame();
    EXPECT_EQ(views[0].adsText->text, "1/3");
}

// The item is bought while an ad wait is still pending. The late credit must raise the count in
// the same entry and leave Purchased set, giving one entry with both.
TEST_F(ShoppingTest, ACreditedAdIsSavedAtOnceAndKeepsABoughtItemBought) {
    Build(WithBalance(1000));
    WatchAd(0, 'F');
    views[0].buy->Click();
    ads.service->FinishShow("Rewarded_Android", AdCompletionState::COMPLETED);
    Frame();
    Frame();
    EXPECT_EQ(Record()->ShopPurchases.at(0), Entry("Decor", 0, true, 1));
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    ASSERT_EQ(disk->ShopPurchases.size(), 1u);
    EXPECT_EQ(disk->ShopPurchases[0], Entry("Decor", 0, true, 1));
}

TEST_F(ShoppingTest, RestoreTakesGoodEntriesAndKeepsTheOthersUntouched) {
    SaveData saved = WithBalance(0);
    // Only the first entry names an existing item. The others fail on an index past the end, a
    // negative index, a section name in the wrong case, an empty name and an unknown section, so
    // the second item stays unowned despite two entries with index 1.
    saved.ShopPurchases = {Entry("Decor", 0, true, 2),  Entry("Decor", 9, true, 1),
                           Entry("Decor", -1, true, 1), Entry("decor", 1, true, 0),
                           Entry("", 1, true, 0),       Entry("Removed", 0, true, 5)};
    Build(saved);
    EXPECT_TRUE(Owned(0));
    EXPECT_EQ(views[0].adsText->text, "2/3");
    EXPECT_FLOAT_EQ(views[0].slider->MaxValue(), 3.0f);
    EXPECT_FLOAT_EQ(views[0].slider->Value(), 2.0f);
    EXPECT_FALSE(Owned(1));
    views[1].buy->Click(); // a save of the record
    const auto disk = OnDisk();
    ASSERT_TRUE(disk);
    // The free purchase adds one entry, 6 + 1 = 7. The six loaded ones must come first, in their
    // old order and unchanged, the unusable ones included.
    ASSERT_EQ(disk->ShopPurchases.size(), saved.ShopPurchases.size() + 1);
    for (std::size_t i = 0; i < saved.ShopPurchases.size(); ++i)
        EXPECT_EQ(disk->ShopPurchases[i], saved.ShopPurchases[i]);
}

TEST_F(ShoppingTest, ANegativeSavedAdCountReadsAsNone) {
    SaveData saved = WithBalance(0);
    saved.ShopPurchases = {Entry("Decor", 0, false, -4)};
    Build(saved);
    EXPECT_EQ(views[0].adsText->text, "0/3");
}

TEST_F(ShoppingTest, AnAdCountAtItsLimitStaysThere) {
    SaveData high = WithBalance(0);
    // One below the largest int, so there is room for a single credit. The two waits settled below
    // would bring the sum to INT_MAX + 1, which is undefined for a signed int, so the count has to
    // stop at INT_MAX.
    high.ShopPurchases = {Entry("Decor", 0, false, INT_MAX - 1)};
    Build(high, INT_MAX);
    WatchAd(0, 'F');
    WatchAd(0, 'C'); // two waits, one ad past the count's end
    EXPECT_EQ(Record()->ShopPurchases.at(0).AdsWatched, INT_MAX);
    EXPECT_TRUE(Owned(0));
}

TEST_F(ShoppingTest, AWaitEndsWithoutCreditWhenTheShopIsDeactivated) {
    Build(WithBalance(0));
    WatchAd(0, 'F');
    ASSERT_EQ(AdManager::OnRewardedAdCompleted.Count(), 1u);
    // Deactivation must remove the handler at once, since no frame runs before the count is
    // checked. The completion raised while the shop is off is then lost, and activating the shop
    // again doesn't bring the wait back.
    shop->Owner().SetActive(false);
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
    AdManager::OnRewardedAdCompleted.Raise("Rewarded_Android", AdCompletionState::COMPLETED);
    shop->Owner().SetActive(true);
    Frame();
    EXPECT_EQ(views[0].adsText->text, "0/3");
    WatchAd(0, 'F');
    world.Destroy(&shop->Owner()); // destroyed, too: asan finds no handler holding it
    Frame();
    AdManager::OnRewardedAdCompleted.Raise("Rewarded_Android", AdCompletionState::COMPLETED);
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
}

// The usual Build is split into its parts here so that the shop starts before the load is over. A
// shop that read the record only once, at its start, would find nothing to restore.
TEST_F(ShoppingTest, ARecordThatArrivesAfterTheShopStartedIsRestoredAllTheSame) {
    SaveData saved = WithBalance(5000);
    saved.ShopPurchases = {Entry("Decor", 0, true, 1)};
    BuildWorld(saved);
    BuildShop(); // starts in the same frames as the load, before the record is there
    WaitForLoad();
    EXPECT_TRUE(shop->HasRestored());
    EXPECT_TRUE(Owned(0));
    EXPECT_EQ(views[0].adsText->text, "1/3");
}

TEST_F(ShoppingTest, WithoutAGameManagerTheMoneyIsSpentAndNothingRecorded) {
    BuildWorld(WithBalance(0), false);
    BuildShop();
    // With no manager there is no load to bring a balance, so it is set by hand. The purchase then
    // takes 1000 of the 2000 and must work without a record to write to.
    PayApp::Instance->SetGrandTotalFromSave(2000);
    views[0].buy->Click();
    EXPECT_FLOAT_EQ(Balance(), 1000.0f);
    EXPECT_TRUE(Owned(0));
    EXPECT_EQ(moneyText->text, "1000 Ð");
}

// The placement is a setting: the shop and the daily reward both wait for the one the ad manager shows.
TEST_F(ShoppingTest, AConfiguredRewardedPlacementPaysTheShopAndTheDailyRewardAlike) {
    enginetest::TempFolder settings;
    engine::SettingsStore::ResetForTests(settings.Path());
    // Stored before Build, so that the setting is in place before the objects that depend on it
    // exist.
    engine::SettingsStore::SetString(AdManager::RewardedPlacementKey, "Rewarded_Phone");
    Build(WithBalance(0));
    DailyReward* daily = nullptr;
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* o = w.CreateObject("Daily", root);
        daily = o->AddComponent<DailyReward>();
        daily->claimX2Button = w.CreateObject("ClaimX2", o)->AddComponent<engine::Button>();
        return o;
    });
    Frame();
    views[0].watch->Click();
    daily->claimX2Button->Click();
    Frame();
    // Both taps came before this one showing ends, so a single completion has to pay both: one ad
    // towards the shop item and twice the first daily reward.
    ads.service->FinishShow("Rewarded_Phone", AdCompletionState::COMPLETED);
    Frame();
    Frame();
    EXPECT_EQ(views[0].adsText->text, "1/3");
    EXPECT_FLOAT_EQ(Balance(), 2.0f * DailyReward::rewards[0]);
    EXPECT_EQ(AdManager::OnRewardedAdCompleted.Count(), 0u);
    // The store is shared by the whole process, so it is moved off this test's folder before the
    // folder goes out of scope. Otherwise later tests could still see the placement set here.
    engine::SettingsStore::ResetForTests("");
}

} // namespace
