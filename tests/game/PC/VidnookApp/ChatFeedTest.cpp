#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/ui/Label.h"
#include "engine/util/ScriptedRandom.h"
#include "tests/game/PC/VidnookApp/PostPanelFixture.h"

namespace {

using Access = PostPanelTestAccess;

class ChatFeed : public PostPanelFixture {
protected:
    // A live video (the hour-long row, so it never ends here) whose viewer count the test holds at L.
    void Live(int viewers) {
        Build();
        Post(7);
        Access::StopSimulation(*panel);
        Access::Report(*panel, viewers);
    }
    // Chat lines posted over a stretch of game time.
    int MessagesOver(float seconds) {
        const int before = LinesPosted();
        StepSeconds(seconds, 0.05f);
        return LinesPosted() - before;
    }
};

TEST_F(ChatFeed, NoViewersNoMessages) {
    Live(0);
    EXPECT_EQ(MessagesOver(120.0f), 0);
}

// More viewers: shorter waits and every wait ends in a message (statistically, with a seeded generator).
TEST_F(ChatFeed, BusierVideosChatMoreOften) {
    Live(20);
    const int quiet = MessagesOver(400.0f); // mean wait 3.99 s, half of them end in a message: ~50
    Access::Report(*panel, 5000);
    const int busy = MessagesOver(400.0f); // mean wait 0.8 s plus bursts: ~500 and more
    EXPECT_GT(quiet, 25);
    EXPECT_LT(quiet, 80);
    EXPECT_GT(busy, 450);
    EXPECT_GT(busy, quiet * 6);
}

// Above 100 viewers a batch may be a burst of 2 to 4; at 100 no burst is even drawn.
TEST_F(ChatFeed, BurstsOnlyAboveAHundredViewers) {
    Live(101);
    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(script);
    script->Push(0.1).Push(3); // a burst of three
    for (int i = 0; i < 3; ++i) {
        script->Push(0.0).Push(0).Push(0); // made, name, line
        if (i < 2) script->Push(0.1);      // the gap inside the burst
    }
    script->Push(1.0); // the next wait
    StepSeconds(6.0f);
    EXPECT_EQ(Messages(), 3);
    EXPECT_EQ(script->MissedDraws(), 0u);

    Access::Report(*panel, 100);
    script->Push(0.0).Push(0).Push(0).Push(1.0); // one message, no burst draw
    StepSeconds(4.5f);
    EXPECT_EQ(Messages(), 4);
    EXPECT_EQ(script->MissedDraws(), 0u);
    EXPECT_EQ(script->Remaining(), 0u);
}

TEST_F(ChatFeed, NewestOnTopWithNameAndLineFromTheAsset) {
    Live(60);
    StepSeconds(20.0f);
    ASSERT_GE(Messages(), 3);
    const auto db = ChatLineDatabase::Load();
    const std::set<std::string> names(db->userNames.begin(), db->userNames.end());
    const std::set<std::string> lines(db->chatSamples.begin(), db->chatSamples.end());
    for (engine::SceneObject* m : panel->chatContent->Owner().Children()) {
        const std::string& text = m->GetComponent<engine::Label>()->text;
        const auto colon = text.find(": ");
        ASSERT_NE(colon, std::string::npos) << text;
        EXPECT_TRUE(names.count(text.substr(0, colon))) << text;
        EXPECT_TRUE(lines.count(text.substr(colon + 2))) << text;
    }
    engine::SceneObject* newest = panel->chatContent->Owner().Child(0);
    const int before = Messages();
    while (Messages() == before)
        world.Step(0.05f);
    EXPECT_EQ(panel->chatContent->Owner().Child(1), newest) << "the new message goes above the others";
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

// A long busy video keeps only the newest messages: the oldest is reused, grown only to its new text.
TEST_F(ChatFeed, KeepsTheNewestHundredMessagesReusingTheOldest) {
    Live(5000);
    StepSeconds(200.0f);
    ASSERT_GT(LinesPosted(), 200);
    engine::SceneObject& content = panel->chatContent->Owner();
    EXPECT_EQ(content.ChildCount(), PostPanelController::MaxChatMessages);
    engine::SceneObject* oldest = content.Children().back();
    const int before = LinesPosted();
    while (LinesPosted() == before)
        world.Step(0.05f);
    EXPECT_EQ(content.ChildCount(), PostPanelController::MaxChatMessages);
    EXPECT_EQ(content.Child(0), oldest) << "the oldest message carries the newest line, on top";
    float base = 1e9f;
    for (engine::SceneObject* m : content.Children())
        base = std::min(base, m->GetComponent<engine::RectTransform>()->sizeDelta.y);
    for (engine::SceneObject* m : content.Children()) {
        auto* label = m->GetComponent<engine::Label>();
        EXPECT_FLOAT_EQ(m->GetComponent<engine::RectTransform>()->sizeDelta.y,
                        std::max(base, label->TextSize().y))
            << label->text;
    }
}

TEST_F(ChatFeed, HiddenPanelMakesNoMessagesAndTheChatResumesOnReopen) {
    Live(100);
    StepSeconds(10.0f);
    panel->Back();
    StepSeconds(1.5f); // a batch already under way may finish
    const int hidden = Messages();
    EXPECT_EQ(MessagesOver(60.0f), 0);
    panel->Reopen();
    EXPECT_EQ(Messages(), hidden) << "the messages shown before are kept";
    EXPECT_GT(MessagesOver(30.0f), 0);
}

TEST_F(ChatFeed, CompletionStopsTheChatAndTheNextVideoStartsEmpty) {
    Build();
    Post(0);
    Access::StopSimulation(*panel);
    Access::Report(*panel, 3000);
    StepSeconds(11.0f);
    ASSERT_FALSE(panel->IsPlaying());
    const int atEnd = Messages();
    EXPECT_GT(atEnd, 0);
    EXPECT_EQ(MessagesOver(30.0f), 0);
    Post(0);
    world.Step(0.05f);
    EXPECT_EQ(Messages(), 0);
}

TEST_F(ChatFeed, WithoutItsLinesTheChatSaysSo) {
    Build();
    auto empty = std::make_shared<ChatLineDatabase>();
    empty->userNames = {"someone"};
    for (std::shared_ptr<const ChatLineDatabase> db :
         {std::shared_ptr<const ChatLineDatabase>(), std::shared_ptr<const ChatLineDatabase>(empty)}) {
        panel->chatDatabase = db;
        EXPECT_EQ(panel->GetRandomChatLine(), "System: Chat database not configured.");
    }
    auto one = std::make_shared<ChatLineDatabase>();
    one->userNames = {"mossy_rock"};
    one->chatSamples = {"hello"};
    panel->chatDatabase = one;
    EXPECT_EQ(panel->GetRandomChatLine(), "mossy_rock: hello");
}

TEST(ChatLineAsset, ManyFriendlyNamesAndLinesWithoutDuplicates) {
    const auto db = ChatLineDatabase::Load();
    ASSERT_TRUE(db);
    EXPECT_EQ(db, ChatLineDatabase::Load()) << "one shared asset";
    EXPECT_GE(db->userNames.size(), 40u);
    EXPECT_GE(db->chatSamples.size(), 80u);
    EXPECT_EQ(std::set<std::string>(db->userNames.begin(), db->userNames.end()).size(), db->userNames.size());
    EXPECT_EQ(std::set<std::string>(db->chatSamples.begin(), db->chatSamples.end()).size(),
              db->chatSamples.size());
    for (const std::string& line : db->chatSamples) {
        EXPECT_FALSE(line.empty());
        for (unsigned char c : line)
            EXPECT_LT(c, 0x80) << "plain text the game's font draws: " << line;
    }
}

} // namespace
