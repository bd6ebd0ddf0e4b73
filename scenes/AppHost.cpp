/*
 * Builds a canvas with a host component, then adds app windows to it one at a time, each paired
 * with a button that toggles it. The host's list of window groups is the shared state: its length
 * places the next button, and Toggle walks it so that at most one window shows.
 */
#include "scenes/AppHost.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

namespace {

constexpr float ButtonWidth = 260.0f;
constexpr float ButtonHeight = 80.0f;
constexpr float ButtonGap = 16.0f;

// The three fields change together: a group with only its alpha at 0 could still catch taps meant
// for what lies beneath it.
void SetShown(engine::CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

} // namespace

void AppHost::Toggle(engine::CanvasGroup* window) {
    // Read before the loop below hides every window; afterwards the alpha would be 0 and a second
    // press could never close the window.
    const bool open = window && window->alpha > 0.5f;
    for (auto& w : windows) {
        if (w) SetShown(*w, false);
    }
    // A null window shows nothing, so Toggle(nullptr) closes whatever is open.
    if (window) SetShown(*window, !open);
}

AppHost* CreateAppHost(engine::World& world) {
    engine::SceneObject* canvas = world.CreateObject("AppHostCanvas");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 50;
    canvas->GetOrAddComponent<engine::RectTransform>()->Stretch();
    return canvas->AddComponent<AppHost>();
}

engine::SceneObject* AddAppWindow(engine::World& world, AppHost& host, const std::string& title) {
    using namespace engine;
    SceneObject* root = &host.Owner();
    // Taken before this window joins the list, so the first button gets index 0.
    const int index = static_cast<int>(host.windows.size());

    SceneObject* window = world.CreateObject(title + "Window", root);
    window->GetOrAddComponent<RectTransform>()->Stretch(160, 60, 160, 140);
    auto* frame = window->AddComponent<Image>();
    frame->sprite = ArtLibrary::Get("panel");
    frame->sliced = true;
    frame->color = {0.13f, 0.12f, 0.18f, 0.97f};
    auto* group = window->AddComponent<CanvasGroup>();
    SetShown(*group, false);
    host.windows.emplace_back(group);

    SceneObject* content = world.CreateObject(title + "Content", window);
    content->GetOrAddComponent<RectTransform>()->Stretch(24, 24, 24, 24);

    SceneObject* button = world.CreateObject(title + "Button", root);
    // Each button sits 276 further left than the last (260 wide plus a gap of 16): x is -154 for
    // the first, -430 for the second.
    button->GetOrAddComponent<RectTransform>()->Place(
        {1.0f, 1.0f}, {-(ButtonWidth / 2 + 24) - index * (ButtonWidth + ButtonGap), -(ButtonHeight / 2 + 24)},
        {ButtonWidth, ButtonHeight});
    auto* image = button->AddComponent<Image>();
    image->sprite = ArtLibrary::Get("button");
    image->sliced = true;
    image->color = {0.30f, 0.55f, 0.95f, 1};
    SceneObject* caption = world.CreateObject(title + "Caption", button);
    caption->GetOrAddComponent<RectTransform>()->Stretch();
    auto* label = caption->AddComponent<Label>();
    label->text = title;
    label->fontSize = 36;
    label->bold = true;
    label->alignment = TextAlign::Center;
    label->raycastTarget = false;

    // The click can outlive the host or the window, so it holds handles rather than raw pointers.
    engine::Handle<AppHost> hostHandle = &host;
    engine::Handle<CanvasGroup> windowHandle = group;
    button->AddComponent<Button>()->onClick.AddBinding([hostHandle, windowHandle] {
        if (hostHandle) hostHandle->Toggle(windowHandle.Get());
    });
    return content;
}

} // namespace scenes
