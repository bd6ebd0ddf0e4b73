/*
 * Builds a scene that shows the interface controls side by side: a slider, an input field, a
 * button under a see-through cover and a scrolling list. BuildDemoScene creates the event system,
 * the canvas and the readout labels first, then passes each label to the builder whose control
 * writes to it. The controls share nothing else, so each can be changed alone.
 */
#include "scenes/DemoScene.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

namespace {

using namespace engine;

// Labels never take taps, so one placed on a button or a field leaves the control beneath it
// reachable.
Label* AddLabel(World& w, SceneObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                Vec2 pos, Vec2 size, int fontSize = 40) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, pos, size);
    auto* l = o->AddComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->raycastTarget = false;
    return l;
}

// Sliced drawing lets one small sprite serve boxes of very different sizes without stretching its
// corners. The box takes taps unless the caller turns that off.
Image* AddBox(World& w, SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              Color color, const char* sprite = "panel") {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    img->sprite = ArtLibrary::Get(sprite);
    img->sliced = true;
    img->color = color;
    return img;
}

void BuildSlider(World& w, SceneObject* canvas, Label* readout) {
    Image* track = AddBox(w, canvas, "DemoSlider", {0.25f, 0.75f}, {0, 0}, {600, 36}, {0.3f, 0.3f, 0.38f, 1});
    SceneObject* fill = w.CreateObject("DemoSliderFill", &track->Owner());
    auto* fillRect = fill->GetOrAddComponent<RectTransform>();
    fillRect->Stretch();
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = ArtLibrary::Get("panel");
    fillImage->sliced = true;
    fillImage->color = {0.98f, 0.78f, 0.26f, 1};
    // Fill and handle both ignore the pointer, so a press anywhere on the slider goes to the
    // track, which carries the Slider component.
    fillImage->raycastTarget = false;
    Image* handle = AddBox(w, &track->Owner(), "DemoSliderHandle", {0, 0.5f}, {0, 0}, {48, 64}, {1, 1, 1, 1});
    handle->raycastTarget = false;
    auto* slider = track->Owner().AddComponent<Slider>();
    // The slider moves these two rectangles, so both have to exist before it is set up.
    slider->fillRect = fillRect;
    slider->handleRect = handle->Owner().GetComponent<RectTransform>();
    slider->wholeNumbers = true;
    slider->SetMaxValue(100);
    Handle<Label> out = readout;
    slider->onValueChanged.AddBinding([out](float v) {
        // With whole numbers switched on, the cast to int loses no fraction.
        if (out) out->text = Format("Volume: {0}", {static_cast<int>(v)});
    });
}

void BuildInputField(World& w, SceneObject* canvas, Label* echo) {
    Image* box = AddBox(w, canvas, "DemoInput", {0.25f, 0.55f}, {0, 0}, {600, 80}, {0.95f, 0.95f, 0.97f, 1});
    Label* text = AddLabel(w, &box->Owner(), "DemoInputText", "", {0.5f, 0.5f}, {0, 0}, {560, 70});
    text->color = {0.1f, 0.1f, 0.15f, 1};
    Label* hint = AddLabel(w, &box->Owner(), "DemoInputHint", "Type up to 15 characters", {0.5f, 0.5f},
                           {0, 0}, {560, 70}, 32);
    hint->color = {0.5f, 0.5f, 0.55f, 1};
    auto* field = box->Owner().AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    // The hint above states this limit in words, so the two have to change together.
    field->characterLimit = 15;
    // The echo label is a separate object that may go first, so the binding checks its handle
    // before writing.
    Handle<Label> out = echo;
    field->onValueChanged.AddBinding([out](const std::string& t) {
        if (out) out->text = "Typed: " + t;
    });
}

// A button behind a group that lets taps through: the tap reaches the button.
void BuildButtonBehindGlass(World& w, SceneObject* canvas, Label* counter) {
    Image* button =
        AddBox(w, canvas, "DemoButton", {0.25f, 0.3f}, {0, 0}, {420, 110}, {0.3f, 0.55f, 0.95f, 1}, "button");
    Label* caption =
        AddLabel(w, &button->Owner(), "DemoButtonCaption", "Press me", {0.5f, 0.5f}, {0, 0}, {400, 100}, 44);
    caption->bold = true;
    caption->alignment = TextAlign::Center;
    // The count lives on the heap and belongs to the binding: it outlasts this function, and
    // copies of the binding go on counting together.
    auto count = std::make_shared<int>(0);
    Handle<Label> out = counter;
    button->Owner().AddComponent<Button>()->onClick.AddBinding([count, out] {
        ++*count;
        if (out) out->text = Format("Clicks: {0}", {*count});
    });
    // Same anchor as the button but larger: 520 x 180 against 420 x 110, so it covers the button
    // with 50 to spare at each side and 35 above and below.
    Image* glass =
        AddBox(w, canvas, "DemoGlass", {0.25f, 0.3f}, {0, 0}, {520, 180}, {0.6f, 0.9f, 1.0f, 0.25f});
    auto* group = glass->Owner().AddComponent<CanvasGroup>();
    // With this left on, the cover would take the tap and the counter would stay at 0.
    group->blocksRaycasts = false;
}

void BuildScrollList(World& w, SceneObject* canvas) {
    Image* view = AddBox(w, canvas, "DemoList", {0.72f, 0.5f}, {0, 0}, {560, 760}, {0.2f, 0.2f, 0.27f, 1});
    // Clips the rows to the view; without it, those scrolled out would be drawn over the rest of
    // the scene.
    view->Owner().AddComponent<RectMask>();
    auto* scroll = view->Owner().AddComponent<ScrollView>();
    SceneObject* contentObj = w.CreateObject("DemoListContent", &view->Owner());
    auto* content = contentObj->GetOrAddComponent<RectTransform>();
    // Pinned to the view's top edge across its full width, with the pivot at the top, so the
    // content extends downwards and the list begins at row 1.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* layout = contentObj->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->padding = {16, 16, 16, 16};
    scroll->content = content;
    // Twenty rows of 90 with 19 gaps of 12 and 16 of padding at both ends need 2060, far more than
    // the view's 760, so there is something to scroll. Odd and even rows alternate in colour.
    for (int i = 1; i <= 20; ++i) {
        Image* row = AddBox(w, contentObj, "DemoRow" + std::to_string(i), {0.5f, 1}, {0, 0}, {0, 90},
                            i % 2 ? Color{0.33f, 0.3f, 0.45f, 1} : Color{0.27f, 0.25f, 0.38f, 1});
        AddLabel(w, &row->Owner(), "DemoRowText" + std::to_string(i), Format("Row {0}", {i}), {0.5f, 0.5f},
                 {0, 0}, {500, 80}, 36);
    }
}

} // namespace

void BuildDemoScene(World& w) {
    // Pointer input goes through the event system, so the controls need one in the scene.
    w.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = w.CreateObject("DemoCanvas");
    canvas->GetOrAddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    SceneObject* bg = w.CreateObject("DemoBackground", canvas);
    bg->GetOrAddComponent<RectTransform>()->Stretch();
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->sprite = ArtLibrary::Get("title_background");
    bgImage->raycastTarget = false;

    AddLabel(w, canvas, "DemoTitle", "Every control", {0.5f, 0.93f}, {0, 0}, {1200, 110}, 64)->bold = true;
    // The starting texts match what the bindings write later, because a binding runs only on a
    // change or a click and would not fill in the first value.
    Label* volume = AddLabel(w, canvas, "DemoSliderValue", "Volume: 0", {0.25f, 0.83f}, {0, 0}, {600, 60});
    Label* typed = AddLabel(w, canvas, "DemoTyped", "Typed: ", {0.25f, 0.45f}, {0, 0}, {600, 60});
    Label* clicks = AddLabel(w, canvas, "DemoClicks", "Clicks: 0", {0.25f, 0.18f}, {0, 0}, {600, 60});
    BuildSlider(w, canvas, volume);
    BuildInputField(w, canvas, typed);
    BuildButtonBehindGlass(w, canvas, clicks);
    BuildScrollList(w, canvas);
}

} // namespace scenes
