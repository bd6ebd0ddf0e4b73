/*
 * Drives the UI widgets with scripted pointer and keyboard input and checks the values, events and
 * hit lists that come out. A test builds its own UiWorld, whose constructor and destructor reset
 * the shared UiInput, so input from one test can't leak into the next. Input goes in through
 * Frame, which begins an input frame, feeds it and then steps the world; results are read after
 * that step. Boxes placed straight on the canvas are centred on their point in pixels from the
 * bottom-left corner, so a 400 wide box at 500 covers 300 to 700. Boxes with a parent are placed
 * from the parent's centre.
 */
#include <gtest/gtest.h>

#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Alphas multiply down the tree, while a flag is lost as soon as one group on the way denies it.
// Outer and Middle each deny a different flag, so Inner must pick up both.
TEST(Groups, CombineDownTheTreeUntilAGroupIgnoresItsParents) {
    uitest::UiWorld ui;
    SceneObject* outer = ui.Box("Outer", 500, 500, 400, 400);
    SceneObject* middle = ui.Box("Middle", 0, 0, 300, 300, outer);
    SceneObject* inner = ui.Box("Inner", 0, 0, 100, 100, middle);
    auto* go = outer->AddComponent<CanvasGroup>();
    auto* gm = middle->AddComponent<CanvasGroup>();
    go->alpha = 0.5f;
    go->interactable = false;
    gm->alpha = 0.5f;
    gm->blocksRaycasts = false;

    // Inner has no group of its own here; its state comes from its ancestors: 0.5 * 0.5 = 0.25,
    // interactable denied by Outer and raycasts by Middle.
    GroupState s = CanvasGroup::StateAt(*inner);
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);

    // Ignoring the parents cuts the walk at Inner. The alpha is 0.8 and not 0.8 * 0.25 = 0.2, and
    // both flags come back as true because this group leaves them at their defaults.
    auto* gi = inner->AddComponent<CanvasGroup>();
    gi->ignoreParentGroups = true;
    gi->alpha = 0.8f;
    s = CanvasGroup::StateAt(*inner);
    EXPECT_FLOAT_EQ(s.alpha, 0.8f);
    EXPECT_TRUE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
}

// Hits are ordered by canvas sorting order first and, within a canvas, with later siblings in
// front of earlier ones.
TEST(Raycast, FrontMostFirstAcrossCanvasesAndHiddenGroupsLetThePointerThrough) {
    uitest::UiWorld ui;
    Image* back = ui.ImageBox("Back", 500, 500, 400, 400);
    Image* front = ui.ImageBox("Front", 500, 500, 200, 200);
    Image* decor = ui.ImageBox("Decor", 500, 500, 100, 100);
    // Decor is the front-most image of its canvas at (500, 500), yet must be absent from the list
    // because it opts out of raycasts.
    decor->raycastTarget = false;
    SceneObject* top = ui.world.CreateObject("TopCanvas");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->sortingOrder = 10;
    SceneObject* overlayObj = ui.world.CreateObject("Overlay", top);
    // Place puts the pivot at the given anchor, so this box runs from 500 to 550 on both axes. The
    // probe at (500, 500) touches its very corner, which counts as inside.
    overlayObj->AddComponent<RectTransform>()->Place({0, 0}, {500, 500}, {50, 50});
    auto* overlay = overlayObj->AddComponent<Image>();
    overlay->color.a = 0.0f; // invisible but still hit-testable

    // Collects names in the order RaycastAll returns them, so the comparisons check the order as
    // well as which objects were hit.
    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (const UiRaycastHit& h : UiRaycaster::RaycastAll(ui.world, p))
            out.push_back(h.object->Name());
        return out;
    };
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Overlay", "Front", "Back"}));
    // x = 650 is inside Back (300 to 700) but outside Front (400 to 600).
    EXPECT_EQ(names({650, 500}), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(names({100, 100}).empty());

    // Panels hidden by their group: opacity 0, not interactive, not hit-testable.
    auto* hidden = overlayObj->AddComponent<CanvasGroup>();
    hidden->alpha = 0;
    hidden->interactable = false;
    hidden->blocksRaycasts = false;
    // Front is taken out by deactivating its object and Overlay by its group, which leaves Back to
    // be taken out by disabling the component alone.
    front->Owner().SetActive(false);
    EXPECT_EQ(names({500, 500}), (std::vector<std::string>{"Back"}));
    back->SetEnabled(false);
    EXPECT_TRUE(names({500, 500}).empty()) << "a disabled image is neither drawn nor hit";
}

// A click needs three things at once: an interactive button, interactive groups above it, and
// press and release on the same element.
TEST(Buttons, ClickOnlyWhenTheButtonAndEveryParentGroupAreInteractive) {
    uitest::UiWorld ui;
    SceneObject* panel = ui.Box("Panel", 500, 500, 400, 400);
    auto* group = panel->AddComponent<CanvasGroup>();
    ui.ImageBox("Btn", 0, 0, 200, 100, panel);
    auto* button = ui.world.FindByName("Btn")->AddComponent<Button>();
    int runtime = 0, bound = 0;
    // Listeners and bindings are counted apart because RemoveAllListeners drops the first kind and
    // keeps the second.
    button->onClick.AddListener([&] { ++runtime; });
    button->onClick.AddBinding([&] { ++bound; });

    ui.Tap({500, 500});
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(bound, 1);

    group->interactable = false;
    ui.Tap({500, 500});
    EXPECT_EQ(runtime, 1) << "a parent group that is not interactive stops the click";
    group->interactable = true;
    button->interactable = false;
    ui.Tap({500, 500});
    EXPECT_EQ(runtime, 1);
    button->interactable = true;

    // The button covers 400 to 600 by 450 to 550, so the release at (900, 900) is well outside it.
    ui.Press({500, 500});
    ui.Release({900, 900});
    EXPECT_EQ(runtime, 1) << "released somewhere else: no click";

    button->onClick.RemoveAllListeners();
    ui.Tap({500, 500});
    EXPECT_EQ(runtime, 1);
    // Two is the first tap plus this last one. The three refused attempts in between therefore
    // skipped the binding as well as the listener.
    EXPECT_EQ(bound, 2) << "the scene's binding survives RemoveAllListeners";
}

TEST(Buttons, TapBehindANonHitTestableGroupReachesTheButton) {
    uitest::UiWorld ui;
    auto* button = ui.ImageBox("Btn", 500, 500, 200, 100)->Owner().AddComponent<Button>();
    // Cover is created after the button on the same canvas, so it lies in front, and its 200 to
    // 800 span hides the whole button.
    SceneObject* cover = ui.Box("Cover", 500, 500, 600, 600);
    cover->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui.Tap({500, 500});
    EXPECT_EQ(clicks, 0) << "a hit-testable cover in front takes the tap";
    // The cover's image stays enabled and in front; the group's flag alone lets the same tap
    // through to the button.
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui.Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

// The element that took the press also gets the release, wherever the pointer is by then, but a
// click needs both on the same element.
TEST(PointerEvents, UpGoesToTheElementThatGotTheDownAndTriggersWorkOnLabels) {
    uitest::UiWorld ui;
    SceneObject* a = ui.Box("A", 300, 300, 100, 100);
    // The label is the only graphic on A, so the trigger can be reached only if a label takes part
    // in hit testing.
    a->AddComponent<Label>()->text = "wallet";
    auto* trigger = a->AddComponent<PointerTrigger>();
    // B gives the release something else to land on, so an "up" sent to the element under the
    // pointer would miss A's log.
    ui.ImageBox("B", 800, 300, 100, 100);
    std::vector<std::string> log;
    trigger->onPointerDown.AddListener([&](const PointerEventData&) { log.push_back("down"); });
    trigger->onPointerUp.AddListener([&](const PointerEventData&) { log.push_back("up"); });
    trigger->onPointerClick.AddListener([&](const PointerEventData&) { log.push_back("click"); });

    ui.Press({300, 300});
    ui.Release({800, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    log.clear();
    ui.Tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

// Input can queue several clicks between two frames. The event system handles one per frame and
// keeps the rest, in order, for the frames that follow.
TEST(PointerEvents, QuickClicksBetweenTwoFramesEachClickOncePerFrameInTheirOrder) {
    uitest::UiWorld ui;
    std::vector<std::string> log;
    for (const char* name : {"A", "B"}) {
        auto* button = ui.ImageBox(name, name[0] == 'A' ? 300.0f : 800.0f, 300, 100, 100)
                           ->Owner()
                           .AddComponent<Button>();
        // The name is captured by value because the loop variable is gone when the click arrives;
        // the literal it points to lives on.
        button->onClick.AddListener([&log, name] { log.push_back(name); });
    }
    // Both events are fed before the world steps once, so the press and its release are seen in
    // the same step.
    ui.Frame([](UiInput& in) {
        in.PressPointer({300, 300});
        in.ReleasePointer({300, 300});
    });
    EXPECT_EQ(log, (std::vector<std::string>{"A"})) << "a press and its release in one frame click";

    log.clear();
    // Three clicks enter in one frame. This step delivers A, the next two frames without new input
    // deliver B and A, so beginning a frame must not drop what still waits.
    ui.Frame([](UiInput& in) {
        for (Vec2 p : {Vec2{300, 300}, Vec2{800, 300}, Vec2{300, 300}}) {
            in.PressPointer(p);
            in.ReleasePointer(p);
        }
    });
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    ui.Frame([](UiInput&) {});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    ui.Frame([](UiInput&) {});
    // One frame more than the queue needs, to show that no click is delivered twice.
    ui.Frame([](UiInput&) {});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A"})) << "three clicks, three frames, no more";
}

// Adds a slider spanning x from 460 to 1460 and a log of the values it raised. The listener keeps
// a pointer to this object, so it has to stay where it was built.
struct SliderWorld : uitest::UiWorld {
    Slider* slider = nullptr;
    std::vector<float> changes;
    SliderWorld() {
        slider = ImageBox("Slider", 960, 540, 1000, 40)->Owner().AddComponent<Slider>();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

// From 0 the four calls raise twice: 0.5 is new, its repeat is not, 7 is clamped to 1 and raises
// 1, and 1 is then already the value.
TEST(Sliders, RaiseOnlyWhenTheValueReallyChanges) {
    SliderWorld w;
    w.slider->SetValue(0.5f);
    w.slider->SetValue(0.5f);
    w.slider->SetValue(7.0f); // clamped to the top
    w.slider->SetValue(1.0f); // same as the clamped value
    EXPECT_EQ(w.changes, (std::vector<float>{0.5f, 1.0f}));

    w.slider->SetMaxValue(0.0f); // an empty range pulls the value down with it
    EXPECT_EQ(w.changes.back(), 0.0f);
    // With a range of zero width the normalized value is 0 and not the result of dividing zero by
    // zero.
    EXPECT_EQ(w.slider->NormalizedValue(), 0.0f);
    w.changes.clear();
    // In the empty range 0.3 is clamped back to 0, which is already the value, so nothing is
    // raised.
    w.slider->SetValue(0.3f);
    EXPECT_TRUE(w.changes.empty());

    // Propagation between two sliders ends because an unchanged value raises nothing.
    auto* other = w.ImageBox("Other", 960, 200, 1000, 40)->Owner().AddComponent<Slider>();
    // The range must be reopened first, or 0.25 would be clamped to 0 and the chain would never
    // start.
    w.slider->SetMaxValue(1.0f);
    int hops = 0;
    w.slider->onValueChanged.AddListener([&](float v) { ++hops, other->SetValue(v); });
    other->onValueChanged.AddListener([&](float v) { ++hops, w.slider->SetValue(v); });
    // The first hop sets the other slider to 0.25 and the second sets this one to the 0.25 it
    // already holds, which ends the chain after two.
    w.slider->SetValue(0.25f);
    EXPECT_EQ(hops, 2);
}

TEST(Sliders, FollowThePointerWhileDraggedAndHonourWholeNumbers) {
    SliderWorld w;
    w.slider->SetMaxValue(10.0f);
    w.slider->wholeNumbers = true;
    // The track starts at 460 and is 1000 wide, so 710 is a quarter of it: 0.25 * 10 = 2.5, and
    // the half rounds up to 3.
    w.Press({460 + 250, 540}); // a quarter along
    EXPECT_EQ(w.slider->Value(), 3.0f) << "2.5 rounds to a whole number";
    // The pointer is still held from the press, so moves alone drag the handle: 900 of 1000 gives
    // 9.
    w.Frame([](UiInput& in) { in.MovePointer({460 + 900, 540}); });
    // The pointer is now far past the right end, outside the slider, and still drags it. The
    // release at the same point adds no further change.
    w.Frame([](UiInput& in) { in.MovePointer({3000, 540}); });
    w.Release({3000, 540});
    EXPECT_EQ(w.slider->Value(), 10.0f) << "clamped to its range";
    EXPECT_EQ(w.changes, (std::vector<float>{3.0f, 9.0f, 10.0f}));
}

TEST(InputFields, MalformedTextIsCountedAsTheTextHelpersCountIt) {
    // A field's limit and a filter that counts with the text helpers must agree on the same bytes.
    uitest::UiWorld ui;
    auto* field = ui.Box("Field", 960, 540, 600, 80)->AddComponent<InputField>();
    // A sequence cut short, bytes that can't occur in UTF-8, and an encoded surrogate. The second
    // literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape before it.
    for (const std::string bad : {"\xE2\x82x",
                                  "a\xFF\xFE"
                                  "b",
                                  "\xED\xA0\x80z"}) {
        // Zero means no limit, so this pass shows how the field repairs bad bytes without any
        // cutting.
        field->characterLimit = 0;
        field->SetText(bad);
        EXPECT_EQ(field->Text(), Utf32ToUtf8(Utf8ToUtf32(bad)));
        field->characterLimit = static_cast<int>(CodePointCount(bad));
        // Emptying the field makes the next call a real change, so the limit is applied to the
        // whole text again.
        field->SetText("");
        field->SetText(bad);
        EXPECT_EQ(CodePointCount(field->Text()), CodePointCount(bad)) << "nothing is cut at its own count";
    }
}

// Text set by code and text typed by the user pass the same limit. The image on the field's object
// gives the taps something to hit.
TEST(InputFields, LimitAndChangeEventsFromTypingAndFromCode) {
    uitest::UiWorld ui;
    SceneObject* o = ui.Box("Field", 960, 540, 600, 80);
    o->AddComponent<Image>();
    auto* label = ui.Box("Text", 0, 0, 580, 70, o)->AddComponent<Label>();
    auto* field = o->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> changes;
    int selects = 0;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onSelect.AddListener([&](const std::string&) { ++selects; });

    field->SetText("Zoë");
    field->SetText("Zoë");
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë"})) << "setting the same text raises nothing";
    field->SetText("abcdefgh");
    EXPECT_EQ(field->Text(), "abcde");

    // The field is emptied before the log is cleared, so the event raised by emptying it is not
    // counted with the typing.
    field->SetText("");
    changes.clear();
    ui.Tap({960, 540});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(UiInput::Main().WantsTextInput());
    // Eleven characters are typed and five fit. Each accepted character raises its own change,
    // hence five events for one TypeText call.
    ui.Frame([](UiInput& in) { in.TypeText("héllo world"); });
    EXPECT_EQ(field->Text(), "héllo") << "the limit counts characters, not bytes";
    EXPECT_EQ(changes.size(), 5u);
    // Backspace removes a whole character, and the label has the new text by the end of the same
    // frame.
    ui.Frame([](UiInput& in) { in.PressKey(UiKey::Backspace); });
    EXPECT_EQ(field->Text(), "héll");
    EXPECT_EQ(label->text, "héll") << "the label shows the text after the frame";

    ui.Tap({100, 100});
    EXPECT_FALSE(field->IsFocused()) << "a press elsewhere takes the focus away";
    ui.Frame([](UiInput& in) { in.TypeText("x"); });
    EXPECT_EQ(field->Text(), "héll");
    // Focus is taken at once here, without a tap or a frame in between.
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
}

// The content hangs from the view's top edge, so its anchored y is the distance scrolled down: 0
// at the top and 600 at the bottom.
TEST(ScrollViews, NormalizedPositionDragAndWheelStayInRange) {
    uitest::UiWorld ui;
    SceneObject* view = ui.Box("View", 960, 540, 400, 300);
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollView>();
    SceneObject* contentObj = ui.world.CreateObject("Content", view);
    auto* content = contentObj->AddComponent<RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // Both vertical anchors are at the top, so 900 is the full height; horizontally the anchors
    // stretch, and 0 means as wide as the view.
    content->sizeDelta = {0, 900};
    scroll->content = content;

    // The range is content height minus view height, 900 - 300 = 600. Position 1 is the top and 0
    // the bottom.
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    scroll->SetVerticalNormalizedPosition(1.0f);

    // Ten moves of 20 follow the press, all within the view's 390 to 690. The total must be the
    // full 200, so the first steps of the drag may not be swallowed.
    ui.Press({960, 450});
    for (int y = 470; y <= 650; y += 20)
        ui.Frame([&](UiInput& in) { in.MovePointer({960, static_cast<float>(y)}); });
    ui.Release({960, 650});
    EXPECT_NEAR(content->anchoredPosition.y, 200, 0.5f) << "dragging up by 200 scrolls down by 200";
    ui.Frame([](UiInput& in) {
        in.MovePointer({960, 540});
        in.Scroll(100);
    });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "the wheel stops at the top";

    // Elements scrolled out of the viewport are clipped for hits too.
    SceneObject* row = ui.world.CreateObject("Row", contentObj);
    // Its top edge is 800 below the content's top, while the view at its top position shows the
    // first 300.
    row->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -800}, {100, 50});
    row->AddComponent<Image>();
    const FRect r = row->GetComponent<RectTransform>()->ScreenRect();
    // The probe is inside the row's own rectangle, so a hit test that ignored the mask on the view
    // could report the row.
    const auto hits = UiRaycaster::RaycastAll(ui.world, {r.x + 10, r.y + 10});
    for (const UiRaycastHit& h : hits)
        EXPECT_NE(h.object, row);
}

TEST(Labels, GlyphTestUsesTheLabelsOwnFontOnly) {
    uitest::UiWorld ui;
    auto* label = ui.Box("L", 500, 500, 400, 100)->AddComponent<Label>();
    // Both weights are asked, since bold text may be drawn from a different face with its own set
    // of glyphs.
    for (bool bold : {false, true}) {
        label->bold = bold;
        EXPECT_TRUE(label->HasAllGlyphs("4.99 \u00D0")) << "bold " << bold;
        EXPECT_TRUE(label->HasAllGlyphs("It\u2019s loading\u2026 caf\u00E9"));
        EXPECT_FALSE(label->HasAllGlyphs("\u4E2D")) << "no CJK in DejaVu Sans, and no fallback";
        EXPECT_FALSE(label->HasAllGlyphs("ok \u0915")) << "nor Devanagari";
    }
    label->text = "Flatcast";
    label->fontSize = 40;
    // Lays the text out now, so its size can be read without a frame. The label is still bold from
    // the loop's last pass.
    label->ForceRebuild();
    const Vec2 size = label->TextSize();
    EXPECT_GT(size.x, 100.0f);
    EXPECT_GT(size.y, 30.0f);
}

} // namespace
