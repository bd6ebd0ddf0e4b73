// The payout page: the available amount against the goal, the link to the wallet, and a withdrawal that
// moves everything available into the wallet with one save, or changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/GameManager.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/Payout.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/VidnookChannel.h"
#include "scenes/VidnookPages.h"
#include "scenes/WalletApp.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/text/CultureScope.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

// The payout page beside the channel and the wallet as the game builds them, with a game manager that
// holds a fresh record and saves into a folder of its own (nothing is written until something saves).
struct PayoutWorld {
    // Builds the objects and then steps until the manager's load is over, so that a test's own
    // changes can't be overwritten by it.
    PayoutWorld() {
        engine::SettingsStore::ResetForTests(settings.Path());
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Root");
            root->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1460, 836});
            gm = w.CreateObject("GameManager", root)->AddComponent<GameManager>();
            // One step with no functions takes the place of the real list, so the load has nothing
            // to restore and no owner to wait for.
            gm->restoreSteps = {{"none", nullptr, nullptr}};
            gm->refreshBlocks = SaveSteps::BuildRefreshBlocks();
            model = scenes::BuildVidnookModel(w, root);
            engine::SceneObject* walletWindow = w.CreateObject("WallooWindow", root);
            engine::SceneObject* content = w.CreateObject("WallooContent", walletWindow);
            content->GetOrAddComponent<engine::RectTransform>()->Stretch();
            wallet = scenes::BuildWalletApp(w, content);
            payout = scenes::BuildPayoutPage(w, root)->GetComponent<Payout>();
            return root;
        });
        Frame();
        for (int i = 0; i < 50 && GameManager::IsLoading; ++i)
            Frame();
        // Starts the counted totals at a known zero. A refused withdrawal must leave them there,
        // and a successful one moves them up to the counters.
        m().SetLastTotals({0, 0, 0, 0});
    }
    // These events are static and outlive the world. The body runs before the members are
    // destroyed, so the handlers are dropped while their objects still exist and can't reach into
    // the next world a test builds.
    ~PayoutWorld() {
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
        PayApp::OnGrandTotalChanged.Clear();
    }
    // Background work finishes first, so what a frame sees doesn't depend on thread timing.
    void Frame(float dt = 1.0f / 60.0f) {
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(dt);
    }
    Monetization& m() { return *model.monetization; }
    // Sets the link flag directly and not through the page, so no save is made and OnDisk can
    // still tell whether the tested action saved. An empty id leaves the wallet without one, which
    // allows a link with no wallet behind it.
    void Link(const std::string& id, bool linked) {
        if (!id.empty()) wallet->ApplyLoadedWalletId(id);
        payout->selectionImage->SetEnabled(linked);
    }
    // An empty result means that nothing has been saved. The flush comes first, because a save
    // still being written would otherwise look like none.
    std::optional<SaveData> OnDisk() {
        SaveSystem::Flush(std::chrono::seconds(10));
        if (!dir.Has("saveData.json")) return std::nullopt;
        return SaveDataFromText(dir.Read("saveData.json"));
    }
    std::string Feedback() const { return payout->feedbackText->text; }
    float FeedbackAlpha() const {
        return payout->feedbackText->Owner().GetComponent<engine::CanvasGroup>()->alpha;
    }
    float FeedbackY() const {
        return payout->feedbackText->Owner().GetComponent<engine::RectTransform>()->anchoredPosition.y;
    }

    // Members are destroyed in reverse order, so the world goes before the two folders its objects
    // save into. Keep the folders declared above it.
    TempSaveFolder dir;
    enginetest::TempFolder settings;
    engine::World world;
    GameManager* gm = nullptr;
    scenes::VidnookModel model;
    PayApp* wallet = nullptr;
    Payout* payout = nullptr;
};

// Fixes the culture, so that the expected amounts read the same whatever the machine's own
// settings are.
class PayoutTest : public engine::test::CultureTest {
protected:
    void SetUp() override {
        CultureTest::SetUp();
        Use("en-US");
    }
};

TEST_F(PayoutTest, AWithdrawalTakesEverythingAvailableOrNothing) {
    struct Case {
        bool linked;
        const char* id;
        float adEarnings;
        float affiliateEarnings;
        const char* feedback;
        // The amount that should reach the wallet. 0 marks a refusal, after which nothing may
        // change or be saved.
        float withdrawn;
    };
    // The goal is 10000 and the messages show whole numbers: 9999.7 is 0.3 short and reads "Need 0
    // more", yet is refused, while 0.02 leaves 9999.98 and reads 10000. At 25000.25 the message
    // drops the fraction but the full amount moves. 0.01 still counts as nothing. The link is
    // checked before the amount, so 20000 without a wallet asks for one. In the last case the sum
    // exceeds the float range, becomes infinite and is refused.
    const Case cases[] = {
        {true, "flat@wloo", 10000, 0, "Withdrawn 10000", 10000},
        {true, "flat@wloo", 25000.25f, 0, "Withdrawn 25000", 25000.25f},
        {true, "flat@wloo", 9999, 0, "Need 1 more", 0},
        {true, "flat@wloo", 9999.7f, 0, "Need 0 more", 0},
        {true, "flat@wloo", 0.01f, 0, "Not enough to withdraw", 0},
        {true, "flat@wloo", 0.02f, 0, "Need 10000 more", 0},
        {false, "flat@wloo", 20000, 0, "Link a wallet first", 0},
        {true, "", 20000, 0, "Link a wallet first", 0},
        {true, "flat@wloo", 3e38f, 3e38f, "Not enough to withdraw", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedback + std::string(" ") + std::to_string(c.adEarnings));
        // A new world for each case, so no balance, paid-out amount or save file carries over from
        // the one before.
        PayoutWorld g;
        g.Link(c.id, c.linked);
        // Both counters are ahead of the zero totals, so the list on disk shows whether the
        // withdrawal marked them as counted.
        g.m().AdsWatched = 700;
        g.m().TotalAffiliateClicks = 30;
        g.m().AdRevenueEarnings = c.adEarnings;
        g.m().AffiliateLinksEarnings = c.affiliateEarnings;
        // No frame runs between setting the earnings and this click, so the withdrawal has to work
        // out the amount itself and can't rely on what the page last showed.
        g.payout->withdrawPanel->GetComponentInChildren<engine::Button>()->Click();
        EXPECT_EQ(g.Feedback(), c.feedback);
        EXPECT_FLOAT_EQ(g.payout->PaidOutEarnings(), c.withdrawn);
        EXPECT_FLOAT_EQ(g.wallet->GrandTotal(), c.withdrawn);
        auto disk = g.OnDisk();
        if (c.withdrawn == 0) {
            EXPECT_FALSE(disk) << "a refused withdrawal saves nothing";
            EXPECT_EQ(g.m().GetLastTotals()[0], 0);
            continue;
        }
        // One save holds the new balance, the paid-out amount and the counted totals together.
        ASSERT_TRUE(disk);
        EXPECT_FLOAT_EQ(disk->PayApp.GrandTotal, c.withdrawn);
        EXPECT_FLOAT_EQ(disk->Monetization.PaidOutEarnings, c.withdrawn);
        EXPECT_EQ(disk->Monetization.LastTotals, (std::vector<int>{700, 30, 0, 0}));
        g.Frame();
        // The earnings stay as they were and the paid-out amount rises to match them, so the
        // difference is 0.
        EXPECT_EQ(g.payout->withdrawLimitValue->text, "0/10000");
        EXPECT_FLOAT_EQ(g.payout->withdrawBar->fillAmount, 0.0f);
    }
}

// The bar is the available amount over the goal, 2500 / 10000 = 0.25, held between 0 and 1. So
// 40000 gives a full bar and not 4.
TEST_F(PayoutTest, ThePageShowsTheAmountAgainstTheGoalWithABarThatStaysInRange) {
    PayoutWorld g;
    g.m().AdRevenueEarnings = 2500;
    g.Frame();
    EXPECT_EQ(g.payout->withdrawLimitValue->text, "2500/10000");
    EXPECT_FLOAT_EQ(g.payout->withdrawBar->fillAmount, 0.25f);
    g.m().AdRevenueEarnings = 40000;
    g.Frame();
    EXPECT_FLOAT_EQ(g.payout->withdrawBar->fillAmount, 1.0f);
    // More paid out than earned: 40000 - 50000 = -10000. The text shows the negative amount as it
    // is, while the bar stops at empty.
    g.payout->SetPaidOutEarnings(50000);
    g.Frame();
    EXPECT_EQ(g.payout->withdrawLimitValue->text, "-10000/10000");
    EXPECT_FLOAT_EQ(g.payout->withdrawBar->fillAmount, 0.0f);
}

TEST_F(PayoutTest, TheWalletListLinksTheWalletAndClearsALinkWithoutOne) {
    PayoutWorld g;
    Payout& p = *g.payout;
    // A link with no wallet behind it. Opening the list is what clears it, and that alone makes no
    // save.
    g.Link("", true);
    p.linkWalletButton->Click();
    EXPECT_TRUE(p.walletListPanel->ActiveSelf());
    EXPECT_FALSE(p.walletIdDetailPanel->ActiveSelf());
    EXPECT_TRUE(p.noWalletPanel->ActiveSelf()) << "an empty list says where wallets come from";
    EXPECT_FALSE(p.walletListHint->ActiveSelf());
    EXPECT_FALSE(p.IsLinked()) << "no wallet to link to";
    EXPECT_FALSE(g.OnDisk()) << "the cleared link waits for the next save";
    p.backButton->Click();
    EXPECT_FALSE(p.walletListPanel->ActiveSelf());

    g.wallet->ApplyLoadedWalletId("flat@wloo");
    p.linkWalletButton->Click();
    ASSERT_TRUE(p.walletIdDetailPanel->ActiveSelf());
    EXPECT_FALSE(p.noWalletPanel->ActiveSelf());
    EXPECT_TRUE(p.walletListHint->ActiveSelf());
    EXPECT_EQ(p.walletIdDetailPanel->GetComponentInChildren<engine::Label>()->text, "flat@wloo");
    // The entry is a toggle: this click links and saves, and the same click further down unlinks.
    p.walletIdDetailPanel->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(p.IsLinked());
    auto disk = g.OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_TRUE(disk->PayApp.IsWalletLinked) << "the toggle saves";
    g.Frame();
    EXPECT_EQ(p.linkWalletButton->GetComponent<engine::Image>()->sprite, p.linkedWalletSprite);
    EXPECT_FALSE(p.defaultButtonText->Owner().ActiveSelf());
    EXPECT_TRUE(p.walletLogo->ActiveSelf());
    EXPECT_EQ(p.linkedWalletIdText->text, "flat@wloo");

    // The look is checked without a frame in between, so the toggle has to refresh the button and
    // the id text itself.
    p.walletIdDetailPanel->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(p.IsLinked());
    EXPECT_EQ(p.linkWalletButton->GetComponent<engine::Image>()->sprite, p.defaultWalletSprite);
    EXPECT_TRUE(p.defaultButtonText->Owner().ActiveSelf());
    EXPECT_FALSE(p.linkedWalletIdText->Owner().ActiveSelf());
}

TEST_F(PayoutTest, FeedbackRisesAndFadesAndANewMessageStartsOver) {
    PayoutWorld g;
    const float base = g.FeedbackY();
    EXPECT_FLOAT_EQ(g.FeedbackAlpha(), 0.0f) << "hidden until a message comes";
    // The message's first step runs inside the call that shows it and uses the length of the last
    // frame, so that length is set to 0.1 s beforehand.
    g.Frame(0.1f);
    g.payout->TransferIfAboveLimit();
    EXPECT_EQ(g.Feedback(), "Link a wallet first");
    EXPECT_NEAR(g.FeedbackAlpha(), 1.0f - 0.1f / 1.2f, 1e-4f) << "its first step runs with the message";
    for (int i = 0; i < 5; ++i)
        g.Frame(0.1f);
    // The first step and five frames make 0.6 s of the 1.2 s a message lasts: half faded and
    // halfway up its rise of 40.
    EXPECT_NEAR(g.FeedbackAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(g.FeedbackY(), base + 20.0f, 1e-3f);

    g.Link("flat@wloo", true);
    // Nothing has been earned, so a linked wallet now gives a different refusal. It comes in the
    // middle of the first message and must start again from the base height, not from 20 above it,
    // or repeated messages would climb.
    g.payout->TransferIfAboveLimit();
    EXPECT_EQ(g.Feedback(), "Not enough to withdraw");
    EXPECT_NEAR(g.FeedbackAlpha(), 1.0f - 0.1f / 1.2f, 1e-4f) << "started over";
    EXPECT_NEAR(g.FeedbackY(), base + 40.0f * 0.1f / 1.2f, 1e-3f);
    // 0.1 + 14 * 0.1 = 1.5 s, past the 1.2 s. The text is hidden again and back at its base, ready
    // for the next message.
    for (int i = 0; i < 14; ++i)
        g.Frame(0.1f);
    EXPECT_FLOAT_EQ(g.FeedbackAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(g.FeedbackY(), base);
}

} // namespace
