#pragma once
// A picture of the flat: drawn in design units of 40 a world unit and painted at the 108 pixels a unit
// the room camera shows on the reference screen, so it stays crisp. Headroom adds picture above the piece
// without moving it: the sprite still sits by the middle of the piece itself.
#include <cmath>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "scenes/art/Painter.h"

namespace scenes {

inline constexpr float RoomDesignPpu = 40.0f;
// The room camera shows 10 world units over the reference screen's 1080 pixels.
inline constexpr float RoomPaintedPpu = 108.0f;

struct RoomPicture {
    std::shared_ptr<engine::Texture> texture;
    Painter paint;
    float w, h; // in design units
    float pivotY;
    float ppu;
    RoomPicture(float unitsW, float unitsH, float headroom = 0.0f, float painted = RoomPaintedPpu)
        : texture(std::make_shared<engine::Texture>(
              static_cast<int>(std::lround(unitsW * painted)),
              static_cast<int>(std::lround((unitsH + headroom) * painted)))),
          paint(*texture, painted / RoomDesignPpu, {0, headroom * RoomDesignPpu}), w(unitsW * RoomDesignPpu),
          h(unitsH * RoomDesignPpu), pivotY(unitsH * 0.5f / (unitsH + headroom)), ppu(painted) {}
    engine::SpritePtr Done() const { return engine::Sprite::Create(texture, {}, {0.5f, pivotY}, ppu); }
};

} // namespace scenes
