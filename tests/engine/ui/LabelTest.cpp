// A label that follows the end of its text (a text field's) keeps what it draws inside its rectangle and
// puts the caret right after the last character drawn, however long the text grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontEngine.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Notes every picture and fill it is asked to draw; draws nothing.
class NotingBackend : public RenderBackend {
public:
    // The texture is pointed to, not owned, so a picture may be read only while the label that
    // drew it is alive. The tests keep their UiWorld until the checks are done.
    struct Picture {
        const Texture* texture;
        IntRect source;
        FRect dest;
    };
    // Matches the screen size the fixture sets, where one canvas unit is one pixel.
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    void BeginFrame(Color) override {}
    void DrawTexture(const Texture& t, IntRect src, FRect dest, Color, BlendMode, bool) override {
        pictures.push_back({&t, src, dest});
    }
    void FillRect(FRect dest, Color, BlendMode) override { fills.push_back(dest); }
    void DrawTriangles(const Texture*, const std::vector<Vertex>&, BlendMode) override {}
    void SetClip(const FRect*) override {}
    bool ReadPixels(Texture&) override { return false; }
    bool SavePng(const std::string&) override { return false; }
    void EndFrame() override {}

    std::vector<Picture> pictures;
    std::vector<FRect> fills;
};

// Builds repeatable filler of exactly the given length. Stepping by 7 through ten words visits
// each once before repeating (the, money, cosy, viewers, ...), and the final cut may fall inside a
// word.
std::string Words(std::size_t characters) {
    const char* words[] = {"the", "viewers", "love", "a", "cosy", "flat", "and", "money", "goes", "up"};
    std::string s;
    for (std::size_t i = 0; s.size() < characters; ++i)
        s += std::string(words[i * 7 % 10]) + " ";
    s.resize(characters);
    return s;
}

// Half a pixel of slack on each side absorbs rounding of glyph and rectangle positions.
bool Inside(const FRect& inner, const FRect& outer) {
    constexpr float Slack = 0.5f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.XMax() <= outer.XMax() + Slack &&
           inner.YMax() <= outer.YMax() + Slack;
}

// The screen x just right of the last inked pixel on the bottom line of what was drawn, or the picture's
// left edge when that line has no ink.
float InkEnd(const NotingBackend::Picture& p, int lineHeight) {
    int right = -1;
    // The bottom line is the last lineHeight rows of the source; max keeps the scan inside a
    // source shorter than one line.
    for (int y = std::max(p.source.y, p.source.y + p.source.h - lineHeight); y < p.source.y + p.source.h; ++y)
        for (int x = p.source.x; x < p.source.x + p.source.w; ++x)
            if (p.texture->Pixel(x, y).a > 0) right = std::max(right, x);
    // The + 1 moves from the last inked column to its right edge: with the source starting at 0
    // and ink up to column 9, the result is 10 right of the picture's left edge.
    return p.dest.x + static_cast<float>(right + 1 - p.source.x);
}

} // namespace

// The cases cover text too tall for the box, text that fits, a single word that must be split, and
// a line too wide for a box that doesn't wrap.
TEST(Labels, TextThatFollowsItsEndStaysInItsRectangleWithTheCaretAfterItsLastCharacter) {
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
    };
    const Case cases[] = {
        {"a thousand characters over many lines", Words(1000), true},
        {"one short line", "Hello there", true},
        {"a line ending in a long word", Words(120) + std::string(60, 'w'), true},
        {"an unwrapped line wider than the field", Words(90), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiWorld ui;
        auto* label = ui.Box("Field", 960, 540, 800, 250)->AddComponent<Label>();
        label->text = c.text;
        label->wrap = c.wrap;
        label->fontSize = 36;
        label->followEnd = label->showCaret = true;
        const RectTransform* t = label->Owner().GetComponent<RectTransform>();
        NotingBackend backend;
        // Draws straight into the noting backend without stepping a frame, so the one call must do
        // any layout it needs.
        label->Draw(UiDrawContext{backend, t->Rect(), t->LocalToScreen()});
        const FRect field = t->ScreenRect();

        // Asserted, not expected, because the next line reads element 0.
        ASSERT_EQ(backend.pictures.size(), 1u);
        const NotingBackend::Picture& text = backend.pictures[0];
        EXPECT_TRUE(Inside(text.dest, field))
            << "drawn " << text.dest.x << "," << text.dest.y << " " << text.dest.w << "x" << text.dest.h;
        // A picture without height would pass the check above while showing nothing.
        EXPECT_GT(text.source.h, 0);
        ASSERT_EQ(backend.fills.size(), 1u) << "the caret";
        const FRect caret = backend.fills[0];
        EXPECT_TRUE(Inside(caret, field));
        // The size and weight must match the label's, or InkEnd would scan the wrong rows.
        const int lineHeight = FontEngine::Get()->LineHeight(36, false);
        const float gap = caret.x - InkEnd(text, lineHeight);
        EXPECT_GE(gap, 0.0f);
        EXPECT_LE(gap, 8.0f) << "the caret sits right after the last character";
        // Screen y grows upward, so equal y values mean that the caret stands on the bottom edge
        // of the drawn text.
        EXPECT_NEAR(caret.y, text.dest.y, 1.0f) << "on the last line";
    }
}

// With no characters there is no picture to measure from, so the caret is checked against the box:
// its left edge and, as y grows upward, its top at YMax.
TEST(Labels, AnEmptyTextThatFollowsItsEndHasItsCaretAtTheStartOfTheFirstLine) {
    uitest::UiWorld ui;
    auto* label = ui.Box("Field", 960, 540, 800, 250)->AddComponent<Label>();
    label->followEnd = label->showCaret = true;
    const RectTransform* t = label->Owner().GetComponent<RectTransform>();
    NotingBackend backend;
    label->Draw(UiDrawContext{backend, t->Rect(), t->LocalToScreen()});
    const FRect field = t->ScreenRect();
    EXPECT_TRUE(backend.pictures.empty());
    ASSERT_EQ(backend.fills.size(), 1u);
    EXPECT_NEAR(backend.fills[0].x, field.x, 2.0f);
    EXPECT_NEAR(backend.fills[0].YMax(), field.YMax(), 2.0f);
}

TEST(Labels, WrapLinesBreaksAfterBlanksAndInsideWordsWiderThanTheLine) {
    const std::shared_ptr<FontEngine> fonts = FontEngine::Get();
    // The line is exactly as wide as "viewers love", so the blank after it has no room left. It
    // still stays on that line, which means trailing blanks don't count against the width.
    const int width = fonts->TextWidth("viewers love", 36, false);
    const std::vector<std::string> lines =
        fonts->WrapLines("viewers love a cosy flat\n" + std::string(40, 'w'), 36, false, width);
    // Two lines from the first paragraph and at least two from the forty w's, which can't fit on
    // one.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "viewers love ") << "the blank that ended the line stays with it";
    EXPECT_EQ(lines[1], "a cosy flat");
    std::string joined;
    // Starts at the second paragraph. Joining its pieces shows that forced breaks neither lose nor
    // add a character.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(fonts->TextWidth(lines[i], 36, false), width);
        joined += lines[i];
    }
    EXPECT_EQ(joined, std::string(40, 'w'))
        << "a new paragraph starts at the line break, split where it must be";
}
