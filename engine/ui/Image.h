#pragma once
// A sprite (or a flat colour without one) stretched over the element's rectangle, optionally filled
// only in part: from the left (or right), from the bottom (or top), or as a clock hand from the top.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
public:
    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    bool fillFromEnd = false; // right / top origin; radial: counter-clockwise
    // Keep the sprite's borders at their size and stretch only the middle (panels, frames). A horizontal
    // or vertical fill draws the filled part the same way, its borders shrunk to fit a small part.
    bool sliced = false;
    // Keep the sprite's aspect and cover the whole rectangle, cropping what overflows evenly on both
    // sides, as a desktop picture does on a screen of another shape. Only for a whole, unsliced picture.
    bool cover = false;

    void Draw(const UiDrawContext& ctx) override;
    bool OpaquePart(float groupAlpha, const UiMapping& map, const FRect& screenRect,
                    FRect& part) const override;

private:
    // The sprite's borders on screen for an element drawn at d.
    struct Borders {
        float left, right, bottom, top;
    };
    Borders ScreenBorders(const UiMapping& map, const FRect& d) const;
    // The middle of the sprite's region with the shape of d, for a covering picture.
    IntRect CoverRegion(const FRect& d) const;
    // Whether the sprite's region, and the middle its borders leave, are opaque, for the version seen.
    void ClassifySprite() const;
    mutable const Texture* seenTexture_ = nullptr;
    mutable std::uint64_t seenId_ = 0;
    mutable std::uint32_t seenVersion_ = 0;
    mutable bool opaqueRegion_ = false;
    mutable bool opaqueMiddle_ = false;

    void DrawRadial(const UiDrawContext& ctx, Color c, float amount);
    void DrawSliced(const UiDrawContext& ctx, const UiRect& rect, Color c);
};

} // namespace engine
