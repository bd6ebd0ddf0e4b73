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
    // Keep the sprite's borders at their size and stretch only the middle (panels, frames).
    bool sliced = false;

    void Draw(const UiDrawContext& ctx) override;
    bool PaintsOpaque(float groupAlpha) const override;

private:
    void DrawRadial(const UiDrawContext& ctx, Color c, float amount);
    void DrawSliced(const UiDrawContext& ctx, Color c);
};

} // namespace engine
