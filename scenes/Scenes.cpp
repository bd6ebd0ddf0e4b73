#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/Data/GameManager.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

namespace {

// A stand-in title screen until the real one lands: background, name and a play button.
void BuildPlaceholderTitle(engine::World& w) {
    using namespace engine;
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = w.CreateObject("TitleCanvas");
    canvas->AddComponent<Canvas>();

    SceneObject* bg = w.CreateObject("Background", canvas);
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->sprite = ArtLibrary::Get("title_background");
    bgImage->raycastTarget = false;
    bg->GetOrAddComponent<RectTransform>()->Stretch();

    SceneObject* title = w.CreateObject("TitleText", canvas);
    auto* titleLabel = title->AddComponent<Label>();
    titleLabel->text = "Flatcast";
    titleLabel->fontSize = 160;
    titleLabel->bold = true;
    titleLabel->alignment = TextAlign::Center;
    titleLabel->raycastTarget = false;
    title->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.6f}, {0, 0}, {1400, 240});

    SceneObject* play = w.CreateObject("PlayButton", canvas);
    auto* playImage = play->AddComponent<Image>();
    playImage->sprite = ArtLibrary::Get("button");
    playImage->sliced = true;
    playImage->color = {0.98f, 0.78f, 0.26f, 1};
    play->AddComponent<Button>()->onClick.AddBinding([&w] { w.LoadScene(GameSceneName); });
    play->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.3f}, {0, 0}, {420, 130});
    SceneObject* caption = w.CreateObject("Caption", play);
    auto* captionLabel = caption->AddComponent<Label>();
    captionLabel->text = "Play";
    captionLabel->fontSize = 64;
    captionLabel->bold = true;
    captionLabel->alignment = TextAlign::Center;
    captionLabel->color = {0.22f, 0.16f, 0.30f, 1};
    captionLabel->raycastTarget = false;
    caption->GetOrAddComponent<RectTransform>()->Stretch();
}

} // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene(TitleSceneName, [](engine::World& w) {
        // The game manager lives in the title scene so the save is read while the room is on its way.
        w.CreateObject("GameManager")->AddComponent<GameManager>();
        BuildPlaceholderTitle(w);
    });
    world.RegisterScene(GameSceneName, BuildGameScene);
    world.RegisterScene(DemoSceneName, BuildDemoScene);
}

} // namespace scenes
