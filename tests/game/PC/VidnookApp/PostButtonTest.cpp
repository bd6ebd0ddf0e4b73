/*
 * Checks how post buttons share one video panel: a click claims a static playing flag and the
 * last-activated slot, the panel's events travel back to that one button, and completion starts a
 * cooldown on it. Time comes from a fake clock that moves only when a test advances it, so the
 * expected labels and logged end times are exact. Button state is read after a world step, because
 * the buttons refresh in their frame update. The flag and the slot are static, so they are shared
 * by the buttons and carry over between tests unless they are reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"

namespace {

using engine::DateTime;

// Three buttons on rows 0, 2 and 2 and a panel whose events the tests raise themselves.
class PostButtons : public ::testing::Test {
protected:
    // The clock is replaced before the buttons exist, so they start on fake time. The sink copies
    // each line, because a string_view need not outlive the call.
    void SetUp() override {
        engine::Clock::Set(clock);
        sink =
            engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Page");
            panel = w.CreateObject("Panel", root)->AddComponent<PostPanelController>();
            const int rows[] = {0, 2, 2};
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject* o = w.CreateObject("Button" + std::to_string(i), root);
                o->AddComponent<engine::Button>();
                auto* b = o->AddComponent<PostButton>();
                b->configIndex = rows[i];
                b->panelController = panel;
                b->cooldownText = w.CreateObject("Label", o)->AddComponent<engine::Label>();
                buttons.push_back(b);
            }
            return root;
        });
        world.Step(0.02f);
    }
    // The sink captures this fixture and has to go before it does. The playing flag is static;
    // left true, it would keep the buttons of the next test disabled.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Clock::Set(nullptr);
        PostButton::aVideoIsPlaying = false;
    }

    std::string Label(int i) const { return buttons[static_cast<size_t>(i)]->cooldownText->text; }
    bool Enabled(int i) const {
        return buttons[static_cast<size_t>(i)]->GetComponent<engine::Button>()->interactable;
    }
    // Steps one frame after the click so that the labels and enabled states read next are up to
    // date.
    void Click(int i) {
        buttons[static_cast<size_t>(i)]->GetComponent<engine::Button>()->Click();
        world.Step(0.02f);
    }
    void Frame() { world.Step(0.02f); }

    // These ticks stand for 2024-04-29 15:06:40 UTC, the base of the end times expected in the
    // log: a cooldown of 10 s ends at 15:06:50.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(638500000000000000);
    std::vector<std::string> log;
    int sink = 0;
    engine::World world;
    PostPanelController* panel = nullptr;
    std::vector<PostButton*> buttons;
};

// Rounding comes before the split into fields, so 59.01 becomes 60 and carries over to 1:00. Hours
// appear only when needed and do not wrap at 24: 90000 s is 25:00:00.
TEST(PostButtonLabel, RemainingTimeRoundsUpToWholeSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{10.0f, "0:10"},  {0.2f, "0:01"},       {59.01f, "1:00"},
                 {299.5f, "5:00"}, {3725.0f, "1:02:05"}, {90000.0f, "25:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PostButton::FormatCooldown(c.seconds), c.text) << c.seconds;
}

TEST_F(PostButtons, OneVideoAtATimeAndOnlyTheLastActivatedButtonHearsThePanel) {
    Frame();
    EXPECT_EQ(Label(0), "Post");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Enabled(i));

    Click(0);
    EXPECT_TRUE(PostButton::aVideoIsPlaying);
    EXPECT_TRUE(PostButton::lastActivatedButton.Is(buttons[0]));
    EXPECT_TRUE(panel->IsPlaying());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Enabled(i)) << "button " << i << " while the panel shows the video";
    EXPECT_EQ(Label(0), "Post");

    Click(1); // disabled, and a click from code is refused the same way
    EXPECT_TRUE(PostButton::lastActivatedButton.Is(buttons[0]));

    // Only the event is raised, so the button goes to the background while the panel itself stays
    // visible; the Back call further down is what hides it.
    panel->onBack.Raise();
    Frame();
    EXPECT_EQ(Label(0), "Open");
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(buttons[1]->isBackground) << "events reach only the last activated button";

    panel->Back(); // hides the panel as its back button would
    // A click on a background button brings the same video back and does not start another one.
    Click(0);
    EXPECT_FALSE(buttons[0]->isBackground);
    EXPECT_TRUE(panel->PanelVisible()) << "reopened";
    EXPECT_EQ(Label(0), "Post");
    EXPECT_FALSE(Enabled(0));

    // Completion frees the other buttons and puts a cooldown on the one that played, here 10 s for
    // row 0.
    panel->onVideoCompleted.Raise();
    Frame();
    EXPECT_FALSE(PostButton::aVideoIsPlaying);
    EXPECT_TRUE(buttons[0]->IsCooldown());
    EXPECT_FALSE(buttons[1]->IsCooldown());
    EXPECT_EQ(Label(0), "0:10");
    EXPECT_FALSE(Enabled(0));
    EXPECT_TRUE(Enabled(1));
    EXPECT_TRUE(Enabled(2));
    EXPECT_EQ(log.back(), "[PostButton] Started cooldown for configIndex 0: 2024-04-29T15:06:50.0000000Z");

    // 10 - 9.2 leaves 0.8 s, shown as a whole second. The next advance passes the end, and the
    // button opens by itself.
    clock->AdvanceSeconds(9.2);
    Frame();
    EXPECT_EQ(Label(0), "0:01");
    clock->AdvanceSeconds(1.0);
    Frame();
    EXPECT_EQ(Label(0), "Post");
    EXPECT_TRUE(Enabled(0));
}

TEST_F(PostButtons, ClosingTheVideoFreesEveryButtonWithoutACooldown) {
    Click(2);
    panel->Close();
    Frame();
    EXPECT_FALSE(PostButton::aVideoIsPlaying);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Enabled(i));
        EXPECT_FALSE(buttons[static_cast<size_t>(i)]->IsCooldown());
    }
}

// Zero, negative and out-of-range ticks are dropped without a log line. A past end reads back as
// 0, and a future one is kept to the tick.
TEST_F(PostButtons, SavedCooldownEndsAreCheckedBeforeUse) {
    const int64_t now = clock->UtcNowTicks();
    PostButton& b = *buttons[0];
    b.SetCooldownEndTime(0);
    b.SetCooldownEndTime(-5);
    EXPECT_EQ(b.GetCooldownEndTimeTicks(), 0);
    b.SetCooldownEndTime(DateTime::MaxTicks + 1); // past year 9999: from a damaged file
    EXPECT_EQ(b.GetCooldownEndTimeTicks(), 0);
    EXPECT_TRUE(log.empty());

    b.SetCooldownEndTime(now - DateTime::TicksPerSecond);
    EXPECT_EQ(b.GetCooldownEndTimeTicks(), 0) << "an end in the past saves as no cooldown";
    b.SetCooldownEndTime(now + 30 * DateTime::TicksPerSecond);
    EXPECT_EQ(b.GetCooldownEndTimeTicks(), now + 30 * DateTime::TicksPerSecond);
    EXPECT_EQ(log.back(),
              "[PostButton] Restored cooldownEndTime for configIndex 0: 2024-04-29T15:07:10.0000000Z");
    Frame();
    EXPECT_EQ(Label(0), "0:30");

    // The clock moved forward shortens the cooldown; moved back, it lengthens it.
    clock->AdvanceSeconds(20);
    Frame();
    EXPECT_EQ(Label(0), "0:10");
    clock->AdvanceSeconds(-100);
    Frame();
    EXPECT_EQ(Label(0), "1:50");

    b.SetCooldownRemainingSeconds(0.0f);
    Frame();
    EXPECT_EQ(Label(0), "Post");
}

TEST_F(PostButtons, LookupsByRowAndTheResumedVideo) {
    EXPECT_EQ(PostButton::FindByConfigIndex(2), buttons[1]) << "the first of two with the same row";
    EXPECT_EQ(PostButton::FindByConfigIndex(5), nullptr);
    // No button has row 5, so the playing flag must stay false; otherwise the buttons would be
    // locked with no video to free them.
    PostButton::MarkResumed(5);
    EXPECT_FALSE(PostButton::aVideoIsPlaying);
    PostButton::MarkResumed(2);
    EXPECT_TRUE(PostButton::aVideoIsPlaying);
    EXPECT_TRUE(PostButton::lastActivatedButton.Is(buttons[1]));
    EXPECT_EQ(PostButton::GetAllButtons().size(), 3u);

    // Destroying the owner must also take the button out of the list, so the lookup for row 2
    // moves on to the next match.
    world.Destroy(&buttons[1]->Owner());
    Frame();
    EXPECT_FALSE(PostButton::lastActivatedButton) << "the slot reads empty once its button is gone";
    EXPECT_EQ(PostButton::GetAllButtons().size(), 2u);
    EXPECT_EQ(PostButton::FindByConfigIndex(2), buttons[2]);
    panel->onVideoCompleted.Raise(); // nobody left to react; must not touch the destroyed button
    EXPECT_FALSE(buttons[2]->IsCooldown());
}

} // namespace
