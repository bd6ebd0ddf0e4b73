#pragma once
// The title scene: a main panel with play and options, an options panel with back, and a loading screen
// that shows one of the character's thoughts while the game scene loads behind it. The game scene may
// take over only once the load is ready and the loading screen has been up for minLoadingDuration.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class StartScene : public engine::Component {
public:
    static constexpr const char* GameSceneName = "Game";
    // A background load stands at this progress once the scene is built and waits to be let in.
    static constexpr float ReadyProgress = 0.9f;
    static const std::array<const char*, 20> Thoughts;

    // Buttons
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> optionsButton;
    engine::Handle<engine::Button> backButton;
    // Panels
    engine::Handle<engine::SceneObject> mainUIPanel;
    engine::Handle<engine::SceneObject> optionsPanel;
    // Loading Screen
    engine::Handle<engine::SceneObject> loadingScreen;
    engine::Handle<engine::Slider> loadingProgressBar;
    engine::Handle<engine::Label> loadingText;
    engine::Handle<engine::Label> thoughtText;
    float minLoadingDuration = 3.0f;
    float breatheSpeed = 1.0f;       // radians per second
    float breatheAmplitude = 0.075f; // relative scale

    // Starts the background load of a scene by name; empty means the world's own loader. Tests hand in a
    // load whose progress they script.
    std::function<std::shared_ptr<engine::SceneLoadOperation>(const std::string&)> beginLoad;

    void OnCreate() override;
    void OnFrame() override;

private:
    void OnPlay();
    void ShowOptions(bool show);
    engine::Routine LoadSceneCR();

    engine::Vec3 playScale{1, 1, 1};
    engine::Vec3 optionsScale{1, 1, 1};
    engine::Vec3 backScale{1, 1, 1};
};
