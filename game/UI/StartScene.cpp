/*
 * Runs the title screen from its first frame to the handover to the game scene. OnCreate wires the
 * buttons and records their resting scales, which OnFrame needs for the breathing effect. Pressing
 * play locks the buttons, puts up the loading screen and starts LoadSceneCR, which polls the load
 * once a frame and holds the new scene back until both the load and the minimum time are done.
 */
#include "game/UI/StartScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/util/Random.h"

// The size is fixed in the header. A shorter list would still compile but leave null pointers at
// the end, which the random pick in OnPlay could hand to the label.
const std::array<const char*, 20> StartScene::Thoughts = {
    "Another damn day\u2026",
    "I should get my life together.",
    "Bills won\u2019t pay themselves.",
    "I need money. Fast.",
    "Nothing changes unless I do.",
    "Why does this room feel smaller every day?",
    "I can\u2019t keep living like this.",
    "Time keeps moving. I better catch up.",
    "I hope today is different.",
    "I\u2019ve wasted enough time.",
    "No one\u2019s coming to save me.",
    "I need to make something of myself.",
    "Stay focused. Don\u2019t drift.",
    "My goals aren\u2019t going to chase me.",
    "I\u2019m tired. But quitting isn\u2019t an option.",
    "The grind doesn\u2019t care how I feel.",
    "I need to break this cycle.",
    "Maybe today I\u2019ll make progress.",
    "Stop overthinking. Do the work.",
    "Life isn\u2019t waiting for me.",
};

namespace {

engine::Vec3 Scaled(engine::Vec3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

} // namespace

void StartScene::OnCreate() {
    if (playButton) playButton->onClick.AddListener(this, &StartScene::OnPlay);
    if (optionsButton) optionsButton->onClick.AddListener(this, [this] { ShowOptions(true); });
    if (backButton) backButton->onClick.AddListener(this, [this] { ShowOptions(false); });

    // OnFrame multiplies these stored scales, never the current ones; otherwise each frame's
    // factor would pile on the last.
    if (playButton) playScale = playButton->Owner().LocalScale();
    if (optionsButton) optionsScale = optionsButton->Owner().LocalScale();
    if (backButton) backScale = backButton->Owner().LocalScale();
}

void StartScene::OnFrame() {
    // With the default amplitude of 0.075 the factor swings between 0.925 and 1.075, and at speed
    // 1 a full breath takes about 6.3 seconds. All three buttons share the factor and so move
    // together.
    const float s =
        1.0f + breatheAmplitude * static_cast<float>(std::sin(engine::Time::SinceStart() * breatheSpeed));
    if (playButton) playButton->Owner().SetLocalScale(Scaled(playScale, s));
    if (optionsButton) optionsButton->Owner().SetLocalScale(Scaled(optionsScale, s));
    if (backButton) backButton->Owner().SetLocalScale(Scaled(backScale, s));
}

// The two panels swap, so one shows while the other is hidden. Nothing calls this at creation, so
// the scene decides which is up first.
void StartScene::ShowOptions(bool show) {
    if (optionsPanel) optionsPanel->SetActive(show);
    if (mainUIPanel) mainUIPanel->SetActive(!show);
}

void StartScene::OnPlay() {
    // One load per title: nothing hands the buttons back.
    for (const auto* button : {&playButton, &optionsButton, &backButton})
        if (*button) (*button)->interactable = false;
    if (loadingScreen) loadingScreen->SetActive(true);
    if (loadingProgressBar) loadingProgressBar->SetValue(0.0f);
    if (loadingText) loadingText->text = "Loading";
    if (thoughtText && !Thoughts.empty())
        thoughtText->text = Thoughts[engine::Random::Range(0, static_cast<int>(Thoughts.size()))];
    StartRoutine(LoadSceneCR());
}

engine::Routine StartScene::LoadSceneCR() {
    std::shared_ptr<engine::SceneLoadOperation> load =
        beginLoad ? beginLoad(GameSceneName) : Owner().GetWorld().LoadSceneAsync(GameSceneName);
    // Activation is held back before the first wait, so a quick load cannot replace the title
    // scene early.
    load->allowSceneActivation = false;
    const double t0 = engine::Time::SinceStart();
    while (true) {
        const double now = engine::Time::SinceStart();
        const float elapsed = static_cast<float>(now - t0);
        const float progress = load->Progress();
        // Both conditions must hold. With the default 3 seconds, a load ready after 1 second still
        // waits until 3, and one that needs 5 seconds ends the wait at 5.
        if (elapsed >= minLoadingDuration && progress >= ReadyProgress) {
            if (loadingProgressBar) loadingProgressBar->SetValue(1.0f);
            if (loadingText) loadingText->text = "Loading...";
            load->allowSceneActivation = true;
            co_return;
        }
        if (loadingProgressBar) {
            const float byTime = std::clamp(elapsed / minLoadingDuration, 0.0f, 1.0f);
            const float byLoad = std::clamp(progress / ReadyProgress, 0.0f, 1.0f);
            // The slower of the two measures drives the bar, so it cannot look full too soon: 1.5
            // of 3 seconds gives 0.5 even when the load already stands at 0.9.
            loadingProgressBar->SetValue(std::min(byTime, byLoad));
        }
        // The dots follow the clock since the game started, a full cycle every 1.6 s.
        if (loadingText) {
            // The remainder runs from 0 to just under 4 and is cut to 0 to 3 dots, each lasting
            // 0.4 seconds. At 1.0 second it is 2.5, which gives two dots.
            const int dots = static_cast<int>(std::fmod(now * 2.5, 4.0));
            loadingText->text = "Loading" + std::string(static_cast<std::size_t>(dots), '.');
        }
        // Gives the frame back to the game; without this wait the loop would spin and the load's
        // progress would never be drawn.
        co_await engine::WaitFrame{};
    }
}
