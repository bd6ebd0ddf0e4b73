// The title scene's component with a load whose progress the test scripts, stepped in eighths of a second
// so that elapsed times are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"
#include "game/UI/StartScene.h"

namespace {

// A power of two, so 23 * 0.125 = 2.875 carries no rounding and seconds / Frame casts to a whole
// number of steps.
constexpr float Frame = 0.125f;

// A background load that is only as far as the test says.
class ScriptedLoad : public engine::SceneLoadOperation {
public:
    float progress = 0.0f;
    // Stays false even at full progress, so the tests show that activation is granted from
    // Progress() alone.
    bool IsDone() const override { return false; }
    float Progress() const override { return progress; }
};

// Remembers the range of the last integer draw and answers its top entry.
class TopOfRange : public engine::IRandomSource {
public:
    int lastA = -1;
    int lastB = -1;
    int RangeInt(int a, int b) override {
        lastA = a;
        lastB = b;
        // The upper bound is exclusive: a draw over (0, 20) answers 19, the last valid index.
        return b - 1;
    }
    float RangeFloat(float a, float) override { return a; }
};

struct TitleFixture {
    engine::World world;
    // Shared with the component through beginLoad, so a test can move progress on after the load
    // has begun.
    std::shared_ptr<ScriptedLoad> load = std::make_shared<ScriptedLoad>();
    // Stays empty until beginLoad is called, which is how the tests tell that no load was started.
    std::string loadedName;
    StartScene* start = nullptr;
    engine::Button* play = nullptr;
    engine::Button* options = nullptr;
    engine::Button* back = nullptr;
    engine::SceneObject* mainPanel = nullptr;
    engine::SceneObject* optionsPanel = nullptr;
    engine::SceneObject* loadingScreen = nullptr;
    engine::Slider* bar = nullptr;
    engine::Label* loadingText = nullptr;
    engine::Label* thought = nullptr;

    TitleFixture() {
        world.Instantiate([this](engine::World& w, engine::SceneObject*) {
            mainPanel = w.CreateObject("Main");
            optionsPanel = w.CreateObject("Options");
            optionsPanel->SetActive(false);
            loadingScreen = w.CreateObject("Loading");
            loadingScreen->SetActive(false);
            play = w.CreateObject("Play", mainPanel)->AddComponent<engine::Button>();
            // A scale other than 1 and unequal between axes tells a pulse that multiplies the
            // given scale from one that overwrites it.
            play->Owner().SetLocalScale({2, 2, 1});
            options = w.CreateObject("OptionsButton", mainPanel)->AddComponent<engine::Button>();
            back = w.CreateObject("Back", optionsPanel)->AddComponent<engine::Button>();
            bar = w.CreateObject("Bar", loadingScreen)->AddComponent<engine::Slider>();
            loadingText = w.CreateObject("LoadingText", loadingScreen)->AddComponent<engine::Label>();
            thought = w.CreateObject("Thought", loadingScreen)->AddComponent<engine::Label>();

            start = w.CreateObject("StartScene")->AddComponent<StartScene>();
            start->playButton = play;
            start->optionsButton = options;
            start->backButton = back;
            start->mainUIPanel = mainPanel;
            start->optionsPanel = optionsPanel;
            start->loadingScreen = loadingScreen;
            start->loadingProgressBar = bar;
            start->loadingText = loadingText;
            start->thoughtText = thought;
            start->beginLoad = [this](const std::string& name) {
                loadedName = name;
                return load;
            };
            return mainPanel;
        });
        // Runs after all fields of the component are wired. The world clock therefore stands at
        // 0.125 s when a test begins, and tests that aim at a moment subtract Frame.
        world.Step(Frame);
    }
    // The random source is static and outlives the fixture, so one set by a test must be dropped
    // before the next test draws.
    ~TitleFixture() { engine::Random::SetSource(nullptr); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Frame);
    }
};

// The expected bar is the smaller of seconds / 3 and progress / 0.9. At 2 s and 0.3 the time gives
// 0.667 and the load 0.333, so the bar shows 0.333; at 4 s the time share is capped at 1 and 0.6 /
// 0.9 = 0.667 wins.
TEST(StartScene, TheBarFollowsTheSlowerOfTimeAndLoad) {
    const struct {
        float seconds;
        float progress;
        float bar;
    } cases[] = {{1.5f, 0.45f, 0.5f},
                 {1.5f, 0.9f, 0.5f},
                 {4.0f, 0.6f, 0.6f / 0.9f},
                 {0.5f, 0.0f, 0.0f},
                 {2.0f, 0.3f, 1.0f / 3.0f}};
    for (const auto& c : cases) {
        TitleFixture t;
        t.play->Click();
        t.load->progress = c.progress;
        t.Steps(static_cast<int>(c.seconds / Frame));
        EXPECT_NEAR(t.bar->Value(), c.bar, 1e-5f) << c.seconds << " s at " << c.progress;
        // No case meets both conditions: at 1.5 s with 0.9 the load is ready but the time is
        // short, and at 4 s with 0.6 it is the reverse.
        EXPECT_FALSE(t.load->allowSceneActivation) << c.seconds << " s at " << c.progress;
    }
}

TEST(StartScene, AFastLoadWaitsForThreeSeconds) {
    TitleFixture t;
    t.play->Click();
    EXPECT_EQ(t.loadedName, "Game");
    // Checked before any step, so the hold must be in place by the time Click returns.
    EXPECT_FALSE(t.load->allowSceneActivation);
    t.load->progress = 0.9f;
    // One frame short of the limit: 23 * 0.125 = 2.875 s, and the 24th step lands on 3 s exactly.
    t.Steps(23); // 2.875 s
    EXPECT_FALSE(t.load->allowSceneActivation);
    EXPECT_NEAR(t.bar->Value(), 2.875f / 3.0f, 1e-5f);
    t.Steps(1); // 3 s
    EXPECT_TRUE(t.load->allowSceneActivation);
    EXPECT_FLOAT_EQ(t.bar->Value(), 1.0f);
    EXPECT_EQ(t.loadingText->text, "Loading...");
}

TEST(StartScene, ASlowLoadGoesInTheFrameItIsReady) {
    TitleFixture t;
    t.play->Click();
    // 0.1 a second: ready at 9 s.
    for (int frame = 1; frame <= 72; ++frame) {
        // The cap keeps rounding in the product from pushing progress past 0.9 in frame 72, where
        // 72 * 0.125 * 0.1 is about 0.9.
        t.load->progress = std::min(0.9f, frame * Frame * 0.1f);
        t.Steps(1);
        if (frame < 72) {
            ASSERT_FALSE(t.load->allowSceneActivation) << frame * Frame << " s";
            // From 3 s on the time share is full, so the bar must equal the load share alone: at
            // frame 24 that is 0.3 / 0.9, a third.
            if (frame * Frame >= 3.0f) {
                ASSERT_NEAR(t.bar->Value(), t.load->progress / 0.9f, 1e-5f);
            }
        }
    }
    t.load->progress = 0.9f;
    // No step runs between the frame that first saw 0.9 and this check, so a release one frame
    // late would fail.
    EXPECT_TRUE(t.load->allowSceneActivation);
    EXPECT_FLOAT_EQ(t.bar->Value(), 1.0f);
    // The text is set on release, not left to the clock: at 9.125 s the dot cycle would give 9.125
    // / 0.4 = 22.8, and 22 mod 4 is two dots.
    EXPECT_EQ(t.loadingText->text, "Loading...");
}

TEST(StartScene, PlayLocksTheButtonsShowsTheLoadingScreenAndDrawsOverAllTwentyThoughts) {
    TitleFixture t;
    auto top = std::make_shared<TopOfRange>();
    // Must come before Click, because the thought is drawn inside the click.
    engine::Random::SetSource(top);
    t.play->Click();
    EXPECT_EQ(top->lastA, 0);
    EXPECT_EQ(top->lastB, 20);
    EXPECT_EQ(t.thought->text, "Life isn\u2019t waiting for me.");
    EXPECT_TRUE(t.loadingScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(t.bar->Value(), 0.0f);
    for (engine::Button* b : {t.play, t.options, t.back})
        EXPECT_FALSE(b->interactable);

    // Options does nothing now, and a second play starts no second load.
    t.loadedName.clear();
    // Click is called directly on a locked button, so this also relies on the button itself
    // ignoring it.
    t.options->Click();
    t.play->Click();
    EXPECT_FALSE(t.optionsPanel->ActiveSelf());
    // The name was cleared above, so a second call of beginLoad would have filled it again.
    EXPECT_TRUE(t.loadedName.empty());
}

TEST(StartScene, AScriptedDrawPicksItsThought) {
    // The first, an inner and the last index; an offset of one in the lookup would show at each of
    // them.
    for (const int index : {0, 7, 19}) {
        TitleFixture t;
        engine::Random::SetSource(std::make_shared<engine::ScriptedRandom>(
            std::initializer_list<double>{static_cast<double>(index)}));
        t.play->Click();
        EXPECT_EQ(t.thought->text, StartScene::Thoughts[index]);
    }
    EXPECT_STREQ(StartScene::Thoughts[0], "Another damn day\u2026");
    // The typography of the texts: curly apostrophes, and the ellipsis as one character.
    for (const char* thought : StartScene::Thoughts) {
        EXPECT_EQ(std::string(thought).find('\''), std::string::npos) << thought;
        EXPECT_EQ(std::string(thought).find("..."), std::string::npos) << thought;
    }
}

// The cases fit one dot more every 0.4 s, starting over after four states: 1.0 / 0.4 = 2.5 gives
// two dots, and 1.8 / 0.4 = 4.5 gives 4 mod 4, none. Each time lies in the middle of its 0.4 s
// span, so float rounding cannot tip it into the next.
TEST(StartScene, TheDotsFollowTheClockSinceTheGameStarted) {
    // Right after play the label already shows the dots of the current moment, whenever the load began.
    const struct {
        float clickAt;
        const char* text;
    } cases[] = {
        {0.2f, "Loading"}, {0.6f, "Loading."}, {1.0f, "Loading.."}, {1.4f, "Loading..."}, {1.8f, "Loading"}};
    for (const auto& c : cases) {
        TitleFixture t; // starts at one frame in
        t.world.Step(c.clickAt - Frame);
        t.play->Click();
        // No step follows the click, so the label has to be written by the click itself.
        EXPECT_EQ(t.loadingText->text, c.text) << c.clickAt;
    }
}

TEST(StartScene, OptionsAndBackSwapThePanels) {
    TitleFixture t;
    // The second round shows that both buttons still work after their panels have been switched
    // off and on again.
    for (int round = 0; round < 2; ++round) {
        t.options->Click();
        EXPECT_TRUE(t.optionsPanel->ActiveSelf());
        EXPECT_FALSE(t.mainPanel->ActiveSelf());
        t.back->Click();
        EXPECT_FALSE(t.optionsPanel->ActiveSelf());
        EXPECT_TRUE(t.mainPanel->ActiveSelf());
    }
    EXPECT_TRUE(t.loadedName.empty());
}

// The expected factor is 1 + 0.075 * sin(t), with t the world time in seconds. At pi / 2 it is
// 1.075, which takes 2 to 2.15 and 1 to 1.075; pi later the sine is -1 and the factor 0.925.
TEST(StartScene, TheButtonsBreatheAroundTheScaleTheyWereGiven) {
    TitleFixture t; // one frame of 0.125 s has run
    t.world.Step(std::numbers::pi_v<float> / 2.0f - Frame);
    const engine::Vec3 s = t.play->Owner().LocalScale();
    EXPECT_NEAR(s.x, 2.15f, 1e-4f);
    EXPECT_NEAR(s.y, 2.15f, 1e-4f);
    EXPECT_NEAR(s.z, 1.075f, 1e-4f);
    EXPECT_NEAR(t.options->Owner().LocalScale().x, 1.075f, 1e-4f);

    // The pulse goes on during the loading.
    t.play->Click();
    t.world.Step(std::numbers::pi_v<float>);
    EXPECT_NEAR(t.play->Owner().LocalScale().x, 2.0f * 0.925f, 1e-4f);
}

TEST(StartScene, ButtonsClickedAfterTheTitleComponentWasDestroyedDoNothing) {
    TitleFixture t;
    // From here on t.start must not be used; the step lets the removal take effect before the
    // buttons are clicked.
    t.world.Destroy(t.start);
    t.world.Step(Frame);
    // The buttons outlive the title component; under the sanitizers a handler left behind reads freed
    // memory.
    t.options->Click();
    t.back->Click();
    t.play->Click();
    EXPECT_TRUE(t.mainPanel->ActiveSelf());
    EXPECT_FALSE(t.optionsPanel->ActiveSelf());
    EXPECT_FALSE(t.loadingScreen->ActiveSelf());
    EXPECT_TRUE(t.loadedName.empty());
}

} // namespace
