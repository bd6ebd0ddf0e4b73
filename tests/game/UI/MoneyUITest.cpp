/*
 * Checks the label that shows the wallet's total in short form. The wallet announces each new
 * total through a static event, and the label rewrites its text within that call, so the tests
 * read it without running another frame. The label looks for a wallet only at its start, so a test
 * that wants it to follow one creates the wallet first. Further tests cover the rule of a single
 * label and the removal of its handler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/UI/MoneyUI.h"
#include "tests/engine/text/CultureScope.h"

namespace {

// Fixes the culture to en-US, because the decimal separator depends on it. The event is static, so
// TearDown clears it to keep handlers out of the next test.
class MoneyLabelFixture : public engine::test::CultureTest {
protected:
    void SetUp() override {
        CultureTest::SetUp();
        Use("en-US");
    }
    void TearDown() override {
        PayApp::OnGrandTotalChanged.Clear();
        CultureTest::TearDown();
    }

    PayApp* MakeWallet() { return world.CreateObject("Wallet")->AddComponent<PayApp>(); }
    // A handle, since a duplicate is gone by the time this returns.
    engine::Handle<MoneyUI> MakeLabel(const char* name = "MoneyLogic") {
        engine::Handle<MoneyUI> money;
        // The text label is assigned inside the builder, so it is in place before the frame below
        // runs.
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject(name);
            auto* component = o->AddComponent<MoneyUI>();
            money = component;
            component->moneyText = w.CreateObject("MoneyText", o)->AddComponent<engine::Label>();
            return o;
        });
        // Lets the label start, and lets a duplicate go before the handle is returned.
        world.Step(0.02f);
        return money;
    }
    // A handle to a destroyed label gives a visible marker instead of a crash.
    static std::string Text(const engine::Handle<MoneyUI>& money) {
        return money ? money->moneyText->text : "<gone>";
    }

    engine::World world;
};

struct Shown {
    float total;
    const char* label;
};

// Below 1000 the fraction is cut off, so 999.99 gives 999. From 1000 on, one decimal is kept and
// rounded, so 1250 gives 1.3K. The suffix is chosen before rounding: 999950 is still in thousands
// and reads 1000.0K, not 1.0M. Negative totals are never shortened.
TEST_F(MoneyLabelFixture, ShortFormsAndSuffixesFollowTheWallet) {
    PayApp* wallet = MakeWallet();
    engine::Handle<MoneyUI> money = MakeLabel();
    EXPECT_EQ(Text(money), "0 Ð");
    constexpr float Huge = std::numeric_limits<float>::max();
    const Shown cases[] = {
        {0.0f, "0 Ð"},
        {999.99f, "999 Ð"},
        {1000.0f, "1.0K Ð"},
        {1249.0f, "1.2K Ð"},
        {1250.0f, "1.3K Ð"},
        // 1.15 lies just below its decimal in binary; the label rounds the decimal, as written.
        {1150.0f, "1.2K Ð"},
        {15500.0f, "15.5K Ð"},
        {999949.0f, "999.9K Ð"},
        {999950.0f, "1000.0K Ð"},
        {999999.0f, "1000.0K Ð"},
        {1000000.0f, "1.0M Ð"},
        {2.5e9f, "2.5B Ð"},
        {4.2e12f, "4.2T Ð"},
        {7.5e15f, "7.5Q Ð"},
        {-5000.0f, "-5000 Ð"},
        {-3.0e9f, "-3000000000 Ð"},
        {-0.7f, "0 Ð"},
        {1234.9f, "1.2K Ð"},
        // Past the 64-bit range, infinite or not a number: the nearest end of the range, or nothing.
        {9.3e18f, "9.2Qn Ð"},
        {Huge, "9.2Qn Ð"},
        {std::numeric_limits<float>::infinity(), "9.2Qn Ð"},
        {-std::numeric_limits<float>::infinity(), "-9223372036854775808 Ð"},
        {std::nanf(""), "0 Ð"},
    };
    for (const Shown& c : cases) {
        wallet->SetGrandTotalFromSave(c.total);
        EXPECT_EQ(Text(money), c.label) << "total " << c.total;
    }
}

// The short form takes the comma from the culture, while whole numbers get no group separator:
// -25000, not -25.000.
TEST_F(MoneyLabelFixture, TheDeviceCultureGivesTheDecimalSeparator) {
    Use("de-DE");
    PayApp* wallet = MakeWallet();
    engine::Handle<MoneyUI> money = MakeLabel();
    wallet->SetGrandTotalFromSave(1500.0f);
    EXPECT_EQ(Text(money), "1,5K Ð");
    wallet->SetGrandTotalFromSave(-25000.0f);
    EXPECT_EQ(Text(money), "-25000 Ð");
}

// The wallet arrives after the label's only search for one, so even a further frame and a new
// total leave the text unchanged.
TEST_F(MoneyLabelFixture, WithoutAWalletAtItsStartTheLabelStaysAtZero) {
    engine::Handle<MoneyUI> money = MakeLabel();
    PayApp* wallet = MakeWallet();
    world.Step(0.02f);
    wallet->SetGrandTotalFromSave(5000.0f);
    EXPECT_EQ(Text(money), "0 Ð");
}

TEST_F(MoneyLabelFixture, ASecondLabelRemovesItselfAndTheFirstKeepsFollowing) {
    PayApp* wallet = MakeWallet();
    engine::Handle<MoneyUI> first = MakeLabel("First");
    engine::Handle<MoneyUI> second = MakeLabel("Second");
    EXPECT_FALSE(second);
    // The whole object is gone, not just the component on it.
    EXPECT_EQ(world.FindByName("Second"), nullptr);
    EXPECT_TRUE(MoneyUI::Instance == first);
    EXPECT_EQ(PayApp::OnGrandTotalChanged.Count(), 1u) << "the second never listened";
    wallet->SetGrandTotalFromSave(2000.0f);
    EXPECT_EQ(Text(first), "2.0K Ð");
    // Destroying the surviving label must empty the static Instance and take its handler off the
    // event.
    world.Destroy(&first->Owner());
    world.Step(0.02f);
    EXPECT_FALSE(MoneyUI::Instance);
    EXPECT_EQ(PayApp::OnGrandTotalChanged.Count(), 0u);
}

TEST_F(MoneyLabelFixture, ALabelThatOutlivesItsWalletStopsListening) {
    PayApp* wallet = MakeWallet();
    engine::Handle<MoneyUI> money = MakeLabel();
    // The wallet goes first, so the label has to take its handler off the event without a wallet
    // to reach it through.
    world.Destroy(&wallet->Owner());
    world.Step(0.02f);
    world.Destroy(&money->Owner());
    world.Step(0.02f);
    EXPECT_EQ(PayApp::OnGrandTotalChanged.Count(), 0u);
    // A wallet of a later scene announces to no one that is gone.
    MakeWallet()->SetGrandTotalFromSave(1.0f);
}

} // namespace
