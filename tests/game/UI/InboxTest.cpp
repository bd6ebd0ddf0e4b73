/*
 * Checks how inbox messages are claimed and when the inbox shows its badge. A claim writes a mark
 * of 1 under the message's key in the settings, pays the wallet if there is one and raises a
 * static event, on which the inbox updates its badge. The inbox also looks at the marks on a
 * timer, which the tests use by writing settings directly. The messages share one detail panel, so
 * several tests open one after another and check which of them its claim button pays.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/UI/InboxMessage.h"
#include "game/UI/UIInbox.h"
#include "tests/game/UI/OverlayFixture.h"

namespace {

class InboxTest : public OverlayFixture {
protected:
    // The event is static and outlives the world, so a leaked handler would reach into the next
    // test. A living inbox must hold exactly one subscription and a destroyed one none.
    void TearDown() override {
        EXPECT_EQ(InboxMessage::OnAnyMessageClaimed.Count(), inbox ? 1u : 0u);
        OverlayFixture::TearDown();
    }

    // One inbox and messages with (name, key, reward), all sharing one detail panel.
    void Build(const std::vector<std::tuple<std::string, std::string, int>>& messages,
               bool withInbox = true) {
        detail = world.CreateObject("Detail");
        detailTitle = world.CreateObject("DetailTitle", detail.Get())->AddComponent<engine::Label>();
        detailClaim = MakeButton("DetailClaim", detail.Get());
        detailClose = MakeButton("DetailClose", detail.Get());
        for (const auto& [name, key, reward] : messages) {
            engine::SceneObject* entry = world.CreateObject(name);
            auto* m = entry->AddComponent<InboxMessage>();
            m->claimKey = key;
            m->rewardAmount = reward;
            m->messageTitle = name;
            m->claimButton = MakeButton(name + "Claim", entry);
            m->messageButton = MakeButton(name + "Open", entry);
            m->messageOpenPanel = detail;
            m->openPanelTitle = detailTitle;
            m->openPanelClaimButton = detailClaim;
            m->openPanelCloseButton = detailClose;
            // The parameter hides the member of the same name, so this-> is needed to fill the
            // map.
            this->messages[name] = m;
        }
        if (withInbox) {
            engine::SceneObject* logic = world.CreateObject("InboxLogic");
            inbox = logic->AddComponent<UIInbox>();
            inbox->inboxButton = MakeButton("InboxButton");
            inbox->backButton = MakeButton("Back");
            inbox->inboxPanel = world.CreateObject("InboxPanel");
            badge = world.CreateObject("Badge")->AddComponent<engine::Image>();
            inbox->notificationIcon = badge;
        }
        // Runs the first frame only after every reference is set.
        Step();
    }
    bool BadgeShown() const { return badge->Owner().ActiveSelf(); }
    // Throws for a name that was not built. The message must still be alive, since its handle is
    // dereferenced.
    InboxMessage& M(const std::string& name) { return *messages.at(name).Get(); }

    std::map<std::string, engine::Handle<InboxMessage>> messages;
    engine::Handle<engine::SceneObject> detail;
    engine::Handle<engine::Label> detailTitle;
    engine::Handle<engine::Button> detailClaim, detailClose;
    engine::Handle<UIInbox> inbox;
    engine::Handle<engine::Image> badge;
};

// The marks are the settings stored for a row, by claim key; a key not listed stays absent.
struct BadgeCase {
    const char* what;
    std::map<std::string, int> marks;
    bool shown;
};

// Only a stored 1 counts as claimed. An absent mark or a 2 leaves the message unclaimed, and one
// such message is enough to show the badge.
TEST_F(InboxTest, BadgeShowsWhileAnyMarkIsNotOne) {
    const BadgeCase cases[] = {
        {"nothing claimed", {}, true},
        {"one of two", {{"A", 1}}, true},
        {"both", {{"A", 1}, {"B", 1}}, false},
        {"a mark of 2 is no claim", {{"A", 2}, {"B", 1}}, true},
    };
    Build({{"MsgA", "A", 40000}, {"MsgB", "B", 500}});
    for (const BadgeCase& c : cases) {
        // The rows share one world and one settings store, so the marks of the row before have to
        // go first.
        engine::SettingsStore::DeleteKey("A");
        engine::SettingsStore::DeleteKey("B");
        for (const auto& [k, v] : c.marks)
            engine::SettingsStore::SetInt(k, v);
        // Writing a setting raises no event, so only the timer can notice it. The wait is long
        // enough for it to look once.
        StepSeconds(1.05);
        EXPECT_EQ(BadgeShown(), c.shown) << c.what;
    }
}

// The mark is written right after the first frame. After 27 more frames (0.45 s) the timer has not
// looked yet; 6 frames later it has.
TEST_F(InboxTest, TheTimerFirstLooksAfterHalfASecond) {
    Build({{"MsgA", "A", 40000}});
    EXPECT_TRUE(BadgeShown());
    engine::SettingsStore::SetInt("A", 1);
    StepSeconds(0.45);
    EXPECT_TRUE(BadgeShown());
    StepSeconds(0.1);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(InboxTest, NoMessagesHideTheBadgeAndAnInactiveUnclaimedOneKeepsIt) {
    Build({});
    EXPECT_FALSE(BadgeShown());
    // Added after the inbox has started and then made inactive, so the inbox has to search again
    // at each look and count inactive messages too.
    engine::SceneObject* hidden = world.CreateObject("Hidden");
    hidden->AddComponent<InboxMessage>()->claimKey = "H";
    hidden->SetActive(false);
    StepSeconds(1.1);
    EXPECT_TRUE(BadgeShown());
}

TEST_F(InboxTest, EachMessagePaysOnceFromTheListOrTheDetailAcrossARestart) {
    MakeWallet();
    Build({{"MsgA", "A", 40000}, {"MsgB", "B", 500}});
    M("MsgA").claimButton->Click();
    EXPECT_EQ(Balance(), 40000.0f);
    EXPECT_FALSE(M("MsgA").claimButton->interactable);
    EXPECT_EQ(Caption(M("MsgA").claimButton.Get()), "Claimed");
    EXPECT_TRUE(BadgeShown()) << "B is still unclaimed";

    M("MsgA").messageButton->Click();
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_EQ(detailTitle->text, "MsgA");
    EXPECT_FALSE(detailClaim->interactable);
    // Both ways to claim are tried again after the first payment, and the balance must stay at
    // 40000.
    detailClaim->Click();
    M("MsgA").claimButton->Click();
    EXPECT_EQ(Balance(), 40000.0f);

    // Drops the settings held in memory, so the mark can only come from the file.
    Restart();
    EXPECT_EQ(engine::SettingsStore::GetInt("A"), 1) << "the mark was flushed";
    EXPECT_FALSE(M("MsgB").IsClaimed());
}

// Message B is opened over A without closing the panel. The shared claim button must then serve B
// alone: a listener left from A would bring the balance to 40500 instead of 500.
TEST_F(InboxTest, TheSharedDetailClaimsTheMessageItShows) {
    MakeWallet();
    Build({{"MsgA", "A", 40000}, {"MsgB", "B", 500}});
    M("MsgA").messageButton->Click();
    M("MsgB").messageButton->Click();
    detailClaim->Click();
    EXPECT_EQ(Balance(), 500.0f);
    EXPECT_FALSE(M("MsgA").IsClaimed());
    // Opening A again must undo the claimed look that B left on the shared button.
    M("MsgA").messageButton->Click();
    EXPECT_TRUE(detailClaim->interactable);
    EXPECT_EQ(Caption(detailClaim.Get()), "Claim");
    detailClose->Click();
    EXPECT_FALSE(detail->ActiveSelf());
}

// The mark belongs to the key, not to the message. Claiming MsgA therefore claims MsgC too: the
// badge goes out, and MsgC's 700 is not paid.
TEST_F(InboxTest, MessagesSharingAKeyShareOneMark) {
    MakeWallet();
    Build({{"MsgA", "A", 40000}, {"MsgC", "A", 700}});
    M("MsgA").claimButton->Click();
    EXPECT_FALSE(BadgeShown());
    M("MsgC").claimButton->Click();
    EXPECT_EQ(Balance(), 40000.0f);
    M("MsgC").messageButton->Click();
    EXPECT_EQ(Caption(detailClaim.Get()), "Claimed");
}

TEST_F(InboxTest, WithoutAWalletTheClaimStillMarksAndTellsTheInbox) {
    Build({{"MsgA", "A", 40000}});
    int raised = 0;
    const engine::EventToken t = InboxMessage::OnAnyMessageClaimed.Add([&] { ++raised; });
    M("MsgA").claimButton->Click();
    // The handler refers to a local variable and would also upset the count in TearDown, so it is
    // removed within the test.
    InboxMessage::OnAnyMessageClaimed.Remove(t);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(M("MsgA").IsClaimed());
    EXPECT_FALSE(BadgeShown());
}

TEST_F(InboxTest, ADestroyedInboxAndMessageLeaveNoHandlersBehind) {
    MakeWallet();
    Build({{"MsgA", "A", 40000}, {"MsgB", "B", 500}});
    // Opening A puts its listener on the shared claim button, which outlives the message.
    M("MsgA").messageButton->Click();
    world.Destroy(&inbox->Owner());
    world.Destroy(&M("MsgA").Owner());
    Step();
    EXPECT_EQ(InboxMessage::OnAnyMessageClaimed.Count(), 0u);
    detailClaim->Click(); // its listener claimed A, which is gone
    EXPECT_EQ(Balance(), 0.0f);
    // B still pays, although neither the inbox nor A exists any more.
    M("MsgB").claimButton->Click();
    EXPECT_EQ(Balance(), 500.0f);
}

} // namespace
