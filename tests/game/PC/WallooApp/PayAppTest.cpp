/*
 * Drives a wallet app through its input field, buttons and public calls, then reads back labels,
 * panel visibility, announcements and the save file. Each test calls Build before it touches app,
 * and passing a SaveData makes the app come up from a restored record. Typed ids go through the
 * field's filter, while CreateWallet takes its string directly. A balance change can reach the
 * label, the listeners and the disk, and the tests pin which of these a call reaches and in what
 * order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "tests/game/PC/WallooApp/WalletFixture.h"

namespace {

// Counts copies of the whole string, not bytes: fifteen copies of U+10428 are 15 code points but
// 60 bytes. A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The expected field is what the input holds, without the suffix. An empty one also selects the
// refused-confirm branch of the test.
struct FilterCase {
    const char* what;
    std::string typed;
    std::string field;
};

// Test names and failures show the case by its name, not as a dump of its bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.what;
}

class WalletIdFilter : public WalletFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(WalletIdFilter, KeepsLowerCaseLettersAndDigitsOfEveryScriptUpToFifteenCodePoints) {
    Build();
    Type(GetParam().typed);
    const std::string& text = app->walletIdInput->Text();
    EXPECT_EQ(text, GetParam().field);
    // The limit is in code points, so a byte length would wrongly fail the non-BMP row.
    EXPECT_LE(engine::CodePointCount(text), 15u);
    // Checked apart from the expected text, so a row whose expectation itself held a symbol would
    // still fail.
    for (char32_t c : engine::Utf8ToUtf32(text))
        EXPECT_TRUE(engine::IsLetterOrDigit(c)) << "U+" << std::hex << static_cast<uint32_t>(c);

    app->confirmWalletButton->Click();
    // Confirming an empty field creates nothing and leaves the create view up; otherwise the id is
    // the field plus the suffix, as in abc to abc@wloo.
    if (GetParam().field.empty()) {
        EXPECT_EQ(app->WalletId(), "");
        EXPECT_TRUE(Shown(app->createWalletPanel));
    } else {
        EXPECT_EQ(app->WalletId(), GetParam().field + "@wloo");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, WalletIdFilter,
    ::testing::Values(FilterCase{"spaces, dash, case, accent", "Ab-C 9É", "abc9é"},
                      FilterCase{"emoji and symbols", "a😀b#!c@", "abc"},
                      // A decomposed é keeps its letter and loses the mark, which is no letter.
                      FilterCase{"combining mark", "e\u0301x", "ex"},
                      FilterCase{"non-BMP capital", "\U00010400z", "\U00010428z"},
                      FilterCase{"right-to-left text and its mark", "שלום\u200F12", "שלום12"},
                      FilterCase{"other scripts' digits", "٣٤x", "٣٤x"},
                      // Full invariant lower-casing turns İ into i and a dot above, and the dot goes.
                      FilterCase{"dotted capital I", "İstanbul", "istanbul"},
                      FilterCase{"1000 characters stop at 15", Repeat("a", 1000), Repeat("a", 15)},
                      FilterCase{"non-BMP letters count once each", Repeat("\U00010428", 16),
                                 Repeat("\U00010428", 15)},
                      FilterCase{"blanks only", "   \t ", ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so blanks and punctuation are
        // dropped: "emoji and symbols" becomes emojiandsymbols. Two cases must still differ after
        // that, since names in a suite have to be unique.
        std::string name;
        for (char c : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

TEST_F(WalletFixture, ASixteenthCharacterIsRefusedAndDroppedCharactersDoNotCount) {
    Build();
    // Nineteen characters with four blanks leave exactly fifteen letters. A limit applied before
    // the filter would cut after "jkl" and keep twelve.
    Type("abc def ghi jkl mno");
    EXPECT_EQ(app->walletIdInput->Text(), "abcdefghijklmno");
    // The field keeps its text between the two calls, which makes this the sixteenth character.
    Type("p");
    EXPECT_EQ(app->walletIdInput->Text(), "abcdefghijklmno");
}

TEST_F(WalletFixture, AnIdThatEndsInTheSuffixKeepsItAndALaterWalletReplacesTheFirst) {
    Build();
    EXPECT_TRUE(Shown(app->createWalletPanel));
    EXPECT_FALSE(Shown(app->mainPayUI));
    // An empty id is refused here too, not just by the confirm button.
    app->CreateWallet("");
    EXPECT_EQ(app->WalletId(), "");
    EXPECT_TRUE(Shown(app->createWalletPanel));

    // This call bypasses the field's filter, so the @ and capitals arrive intact. The suffix is
    // recognised whatever its case and kept as written, rather than becoming shop@WLOO@wloo.
    app->CreateWallet("shop@WLOO");
    EXPECT_EQ(app->WalletId(), "shop@WLOO");
    EXPECT_EQ(TextOf(app->walletIdText), "shop@WLOO");
    EXPECT_TRUE(Shown(app->mainPayUI));
    EXPECT_FALSE(Shown(app->createWalletPanel));
    app->CreateWallet("second");
    EXPECT_EQ(app->WalletId(), "second@wloo");
}

TEST_F(WalletFixture, TheWalletListShowsTheEntryAndItsMarkTogglesAndBackReturnsToTheBalance) {
    Build();
    app->ShowWalletList();
    EXPECT_TRUE(Shown(app->walletListPanel));
    EXPECT_FALSE(Shown(app->walletIdDetailPanel)) << "no wallet, no entry";
    EXPECT_FALSE(Shown(app->createWalletPanel));

    // The list is opened again after the wallet exists, and now the entry must be there.
    app->CreateWallet("abc");
    app->ShowWalletList();
    EXPECT_TRUE(Shown(app->walletIdDetailPanel));
    EXPECT_EQ(TextOf(app->walletIdText), "abc@wloo");
    EXPECT_FALSE(app->selectionImage->Enabled());
    // The entry's own button flips the mark: off at first, on after one click, off after two.
    app->walletIdDetailPanel->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(app->selectionImage->Enabled());
    app->walletIdDetailPanel->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(app->selectionImage->Enabled());

    app->backButton->Click();
    EXPECT_FALSE(Shown(app->walletListPanel));
    EXPECT_TRUE(Shown(app->mainPayUI));
}

TEST_F(WalletFixture, BalanceLabelFromStartThroughLoadAndPayments) {
    Build();
    // Before any total is set the label has two decimals; once one is set it shows whole units, so
    // 1500.4 reads as 1500.
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 0.00");
    app->SetGrandTotalFromSave(0.0f);
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 0");
    app->AddToGrandTotal(1500.4f);
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 1500");
    // Setting replaces the total instead of adding to it, which drops the 0.4 and makes the next
    // sum exactly 1500 - 2000 = -500.
    app->SetGrandTotalFromSave(1500.0f);
    app->AddToGrandTotal(-2000.0f);
    EXPECT_FLOAT_EQ(app->GrandTotal(), -500.0f) << "nothing clamps a spend";
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð -500");
}

TEST_F(WalletFixture, TheStartLabelUsesTheDeviceDecimalSeparator) {
    // Chosen before Build because the label under test is the one Build leaves behind.
    Use("de-DE");
    Build();
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 0,00");
}

TEST_F(WalletFixture, EveryChangeIsAnnouncedButOnlyAPaymentSaves) {
    SaveData saved;
    saved.PayApp.GrandTotal = 100.0f;
    std::vector<float> heard;
    Build(false, &saved);
    // Added after Build, so anything announced during the restore stays out of the list.
    PayApp::OnGrandTotalChanged.Add([&](float v) { heard.push_back(v); });
    app->SetGrandTotalFromSave(7.0f);
    ASSERT_TRUE(OnDisk());
    EXPECT_FLOAT_EQ(OnDisk()->PayApp.GrandTotal, 100.0f) << "setting the saved value writes nothing";
    // The payment writes the whole total, 7 + 5 = 12, including the 7 that had not been written by
    // itself.
    app->AddToGrandTotal(5.0f);
    EXPECT_FLOAT_EQ(OnDisk()->PayApp.GrandTotal, 12.0f);
    EXPECT_EQ(heard, (std::vector<float>{7.0f, 12.0f}));
}

TEST_F(WalletFixture, APaymentIsSavedBeforeItIsAnnounced) {
    SaveData saved;
    Build(false, &saved);
    std::vector<float> foundOnDisk;
    PayApp::OnGrandTotalChanged.Add([&](float) {
        // What the store was handed before the listener ran is on the disk once the writer is idle.
        auto disk = OnDisk();
        // -1 marks a file that could not be read and matches neither expected total. Announcing
        // before saving would show up as the previous total, 250 instead of 200 on the second
        // payment.
        foundOnDisk.push_back(disk ? disk->PayApp.GrandTotal : -1.0f);
    });
    app->AddToGrandTotal(250.0f);
    app->AddToGrandTotal(-50.0f);
    EXPECT_EQ(foundOnDisk, (std::vector<float>{250.0f, 200.0f}));
}

TEST_F(WalletFixture, DebugMoneyClicksPayTenThousandAndSaveAndOnlyWhenOnAtStart) {
    SaveData saved;
    Build(true, &saved);
    int announced = 0;
    PayApp::OnGrandTotalChanged.Add([&](float) { ++announced; });
    auto* trigger = app->grandTotalMoneyText->Owner().GetComponent<engine::PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The handler is called directly, so no pointer position or hit test is involved. Two clicks
    // of 10000 give 20000 and two announcements.
    trigger->OnPointerClick({});
    trigger->OnPointerClick({});
    EXPECT_FLOAT_EQ(app->GrandTotal(), 20000.0f);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 20000");
    EXPECT_FLOAT_EQ(OnDisk()->PayApp.GrandTotal, 20000.0f);
}

TEST_F(WalletFixture, WithoutDebugMoneyTheBalanceLabelTakesNoClicks) {
    Build();
    EXPECT_EQ(app->grandTotalMoneyText->Owner().GetComponent<engine::PointerTrigger>(), nullptr);
}

TEST_F(WalletFixture, TheSavedIdAndBalanceComeBackAndGoBackIntoTheRecord) {
    SaveData saved;
    saved.PayApp = {"abc9é@wloo", 1500.4f, true};
    Build(false, &saved);
    EXPECT_EQ(app->WalletId(), "abc9é@wloo");
    EXPECT_FLOAT_EQ(app->GrandTotal(), 1500.4f);
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 1500");
    EXPECT_EQ(TextOf(app->walletIdText), "abc9é@wloo");
    EXPECT_TRUE(Shown(app->mainPayUI));
    EXPECT_FALSE(Shown(app->createWalletPanel));
    EXPECT_TRUE(Shown(app->walletIdDetailPanel));

    // A payment is what writes the file, so this small one sends the restored fields back out:
    // 1500.4 - 0.4 = 1500, with the id and the link mark carried along.
    app->AddToGrandTotal(-0.4f);
    auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->PayApp.WalletId, "abc9é@wloo");
    EXPECT_FLOAT_EQ(disk->PayApp.GrandTotal, 1500.0f);
    EXPECT_TRUE(disk->PayApp.IsWalletLinked) << "the link mark is kept while no payout reads it";
}

TEST_F(WalletFixture, ASavedRecordWithoutAnIdLeavesTheCreateViewUpWithTheBalanceSet) {
    SaveData saved;
    saved.PayApp.GrandTotal = 42.0f;
    // The balance is restored even though there is no id; the missing id just keeps the main view
    // hidden.
    Build(false, &saved);
    EXPECT_EQ(app->WalletId(), "");
    EXPECT_FLOAT_EQ(app->GrandTotal(), 42.0f);
    EXPECT_TRUE(Shown(app->createWalletPanel));
    EXPECT_FALSE(Shown(app->mainPayUI));
    EXPECT_EQ(TextOf(app->grandTotalMoneyText), "Ð 42");
}

TEST_F(WalletFixture, ASecondWalletRemovesItsOwnObjectAndTheFirstStays) {
    Build();
    engine::SceneObject* other = world.CreateObject("OtherWallet");
    other->AddComponent<PayApp>();
    // The second wallet's object is already dead when AddComponent returns, with no frame in
    // between.
    EXPECT_FALSE(other->IsAlive());
    EXPECT_TRUE(PayApp::Instance.Is(app));
    // app is a plain pointer that nothing clears, so it must not be used after this.
    world.Destroy(&app->Owner());
    Frame();
    EXPECT_FALSE(PayApp::Instance);
}

} // namespace
