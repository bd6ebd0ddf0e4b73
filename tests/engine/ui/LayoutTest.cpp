/*
 * Checks how canvas scaling, anchored rectangles and layout groups turn layout units into screen
 * rectangles. Rectangles are compared in pixels with y growing upward, so YMax is an element's top
 * edge. Screen size is shared state: UiWorld sets 1920x1080, and a test that needs another scale
 * sets it afterwards, before it reads a rectangle. Layout groups and labels are rebuilt by hand,
 * so results are read without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FlowLayoutGroup.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

// The scale blends the logarithms of the two ratios to 1920x1080. For 3840x1080 these ratios are 2
// and 1, so halfway is 2 to the power 0.5, about 1.414, where a plain average would give 1.5.
TEST(CanvasScaling, BlendsWidthAndHeightMatchInLogSpace) {
    const ScaleCase cases[] = {
        {1920, 1080, 0.5f, 1.0f},        {1280, 720, 0.5f, 2.0f / 3.0f},
        {3840, 1080, 0.0f, 2.0f},        // width only
        {3840, 1080, 1.0f, 1.0f},        // height only
        {3840, 1080, 0.5f, 1.41421356f}, // geometric mean of 2 and 1
    };
    World world;
    auto* canvas = world.CreateObject("C")->AddComponent<Canvas>();
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // The scale is 2/3 here, and 1280 / (2/3) = 1920 units.
    Screen::SetSize(1280, 720);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->Size().x, 1920.0f, 0.01f)
        << "the canvas spans the reference size at the reference aspect";
}

TEST(RectLayout, AnchorsPivotOffsetAndSizeGiveTheScreenRectangle) {
    uitest::UiWorld ui;
    Screen::SetSize(1280, 720); // canvas scale 2/3
    auto* panel = ui.world.CreateObject("Panel", ui.canvas)->AddComponent<RectTransform>();
    // Stretched over the right half, 100 units in from the top.
    panel->anchorMin = {0.5f, 0.0f};
    panel->anchorMax = {1.0f, 1.0f};
    // Size is added to the span of the anchors: 1080 - 100 = 980 units high. Lowering the centre
    // by 50 takes the whole 100 off the top and leaves the bottom edge at 0.
    panel->sizeDelta = {0, -100};
    panel->anchoredPosition = {0, -50};
    const FRect p = panel->ScreenRect();
    EXPECT_NEAR(p.x, 640, 0.01f);
    EXPECT_NEAR(p.w, 640, 0.01f);
    EXPECT_NEAR(p.y, 0, 0.01f);
    EXPECT_NEAR(p.h, 720 - 100 * 2.0f / 3.0f, 0.01f);

    // A 300x150 child anchored to the panel's top-left corner, pivot at its own top-left, scaled x2.
    SceneObject* childObj = ui.world.CreateObject("Child", panel->OwnerPtr());
    auto* child = childObj->AddComponent<RectTransform>();
    // The pivot follows the anchor to the top-left corner, so the offset of 30 units, 20 pixels on
    // screen, holds for that corner whatever the scale.
    child->Place({0, 1}, {30, -30}, {300, 150});
    childObj->SetLocalScale({2, 2, 1});
    const FRect c = child->ScreenRect();
    const float k = 2.0f / 3.0f;
    EXPECT_NEAR(c.x, 640 + 30 * k, 0.01f);
    EXPECT_NEAR(c.YMax(), p.YMax() - 30 * k, 0.01f);
    EXPECT_NEAR(c.w, 600 * k, 0.01f) << "local scale enlarges the element about its pivot";
    EXPECT_NEAR(child->Rect().width, 300, 0.01f) << "its own rectangle stays in its own units";
    // One local unit covers 2 * 2/3 pixels, so one pixel in from the corner is 0.75 local units
    // from the pivot.
    const Vec2 local = child->ScreenToLocal({c.x + 1, c.YMax() - 1});
    EXPECT_NEAR(local.x, 1.0f / (2 * k), 1e-3f);
}

TEST(VerticalLayout, StacksChildrenAndFitsContentAtOnce) {
    uitest::UiWorld ui;
    SceneObject* list = ui.Box("List", 960, 540, 400, 10);
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->padding.top = 5;
    for (int i = 0; i < 3; ++i)
        ui.world.CreateObject("Row", list)->AddComponent<RectTransform>()->sizeDelta = {0, 50};
    // The list starts 10 high and must grow to 5 + 150 + 20 = 175 in this one call.
    layout->Rebuild();
    EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->Size().y, 5 + 50 * 3 + 10 * 2);
    const FRect first = list->Child(0)->GetComponent<RectTransform>()->ScreenRect();
    const FRect third = list->Child(2)->GetComponent<RectTransform>()->ScreenRect();
    const FRect box = list->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(first.YMax(), box.YMax() - 5, 0.01f);
    // There is no bottom padding, so the last row ends exactly on the list's lower edge.
    EXPECT_NEAR(third.y, box.y, 0.01f);
    // The rows were made 0 wide; the group stretches them to the list's width.
    EXPECT_NEAR(first.w, 400, 0.01f);
}

// A row of figures: hidden ones leave no gap, each is as wide as its text, and what does not fit wraps.
TEST(FlowLayout, PacksShownChildrenByTheirTextAndWrapsWhatDoesNotFit) {
    uitest::UiWorld ui;
    SceneObject* row = ui.Box("Row", 960, 540, 600, 100);
    auto* flow = row->AddComponent<FlowLayoutGroup>();
    flow->spacing = 20;
    flow->rowSpacing = 10;
    auto figure = [&](const char* name, const std::string& text) {
        SceneObject* o = ui.world.CreateObject(name, row);
        // The width of 999 wouldn't fit the row, so a child left unmeasured would show at once.
        // The height of 40 is kept and sets the row's height.
        o->AddComponent<RectTransform>()->sizeDelta = {999, 40};
        auto* label = o->AddComponent<Label>();
        label->text = text;
        label->fontSize = 30;
        label->wrap = false;
        return label;
    };
    Label* a = figure("A", "Link Clicks: 2");
    Label* hidden = figure("B", "Ads Watched: 87");
    Label* c = figure("C", "Items Sold: 1");
    hidden->Owner().SetActive(false);
    flow->Rebuild();
    const FRect box = row->GetComponent<RectTransform>()->ScreenRect();
    const FRect ra = a->Transform()->ScreenRect(), rc = c->Transform()->ScreenRect();
    // Makes sure the text has a real width, or the comparison below could pass with zeros.
    ASSERT_GT(a->TextSize().x, 50.0f);
    EXPECT_NEAR(ra.x, box.x, 0.01f);
    EXPECT_NEAR(ra.w, a->TextSize().x, 0.01f);
    EXPECT_NEAR(rc.x, ra.XMax() + 20, 0.01f) << "the hidden one leaves no gap";
    EXPECT_NEAR(rc.YMax(), box.YMax(), 0.01f);

    c->text = "Items Sold: 123456789012345678901234567890";
    flow->Rebuild();
    const FRect wrapped = c->Transform()->ScreenRect();
    EXPECT_NEAR(wrapped.x, box.x, 0.01f) << "too long for the rest of the row: the next row";
    // The second row starts below the first one's height of 40 and the row spacing of 10.
    EXPECT_NEAR(wrapped.YMax(), box.YMax() - 40 - 10, 0.01f);
}

// A figure that outgrows its line is drawn smaller to stay in it, never below half its size; one that fits
// keeps its size, and so does a wrapping text.
TEST(LabelFit, AFigureShrinksIntoItsLineDownToHalfItsSize) {
    uitest::UiWorld ui;
    SceneObject* o = ui.Box("Figure", 960, 540, 300, 60);
    auto* label = o->AddComponent<Label>();
    label->fontSize = 40;
    label->wrap = false;
    label->shrinkToFit = true;
    struct Case {
        const char* text;
        bool shrinks;
    };
    // One text fits at 40, one fits after shrinking, and one is still too wide at the floor of 20.
    for (const Case& c :
         {Case{"1500", false}, Case{"2147483647 DC", true}, Case{"99999999999999999999999999", true}}) {
        SCOPED_TRACE(c.text);
        label->text = c.text;
        label->ForceRebuild();
        // The width is held to the box only above the floor; at 20 the text may stick out, so the
        // bound is then too large to matter.
        EXPECT_LE(label->TextSize().x, c.shrinks && label->DrawnPixelSize() > 20 ? 300.0f : 1e9f);
        EXPECT_EQ(label->DrawnPixelSize() < 40, c.shrinks);
        EXPECT_GE(label->DrawnPixelSize(), 20);
    }
    label->text = "2147483647 DC";
    // The size must be worked out from fontSize on each rebuild, not from the last drawn size, or
    // it could not grow back.
    o->GetComponent<RectTransform>()->sizeDelta.x = 1000;
    label->ForceRebuild();
    EXPECT_EQ(label->DrawnPixelSize(), 40) << "a wider box gives the figure its size back";
}

} // namespace
