#pragma once
// Text in the element's rectangle, rasterised with the game's font at the size it appears on screen.
// Text that does not fit overflows the rectangle rather than being cut, unless it follows its end.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f; // layout units
    bool bold = false;
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;
    // A blinking caret after the text (text fields set it while focused).
    bool showCaret = false;
    // For text that grows while it is typed: what does not fit is cut at the rectangle, keeping the end in
    // sight (the last lines, or the right end of an unwrapped line), and the caret sits after the last
    // character.
    bool followEnd = false;
    // A text that does not wrap is drawn smaller, down to half its size, rather than run out of its
    // rectangle: for figures that grow with play.
    bool shrinkToFit = false;

    // Whether this label's own font draws every character of the text; no fallback font is tried.
    bool HasAllGlyphs(const std::string& s) const;
    // Rebuilds the text picture now instead of at the next draw, so its size can be read at once.
    void ForceRebuild();
    // The drawn text's size in layout units (after a rebuild or draw).
    Vec2 TextSize() const;
    // The pixel size the text was last drawn at: below fontSize on screen when shrunk to fit.
    int DrawnPixelSize() const { return drawnPixelSize_; }

    void Draw(const UiDrawContext& ctx) override;
    // Text may overflow its rectangle, by at most its own size.
    FRect PaintBounds(const FRect& screenRect) const override;

private:
    void Rebuild(float pixelScale, float wrapPixels);

    std::shared_ptr<Texture> texture_;
    std::string builtText_;
    int builtPixelSize_ = -1;
    int drawnPixelSize_ = -1;
    int builtFitWidth_ = -1;
    bool builtBold_ = false;
    int builtWrap_ = -1;
    TextAlign builtAlign_ = TextAlign::TopLeft;
    float builtScale_ = 1.0f;
    bool builtFollowEnd_ = false;
    // With followEnd: the lines drawn and the advance of the last one, in pixels.
    int builtLines_ = 1;
    float lastLineWidth_ = 0.0f;
};

} // namespace engine
