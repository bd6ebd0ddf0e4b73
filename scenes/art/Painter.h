#pragma once
// Anti-aliased shapes painted into a texture, for the game's generated pictures. Coordinates are
// texture pixels with y down, as in the texture itself, divided by the painter's scale: a picture drawn
// in its design's units is painted at any finer resolution by a larger texture and scale.
#include <string>

#include "engine/core/Vec.h"
#include "engine/render/Texture.h"

namespace scenes {

class Painter {
public:
    // Design point p lands on texture pixel (p + offset) * scale.
    explicit Painter(engine::Texture& target, float scale = 1.0f, engine::Vec2 offset = {})
        : t_(target), s_(scale), o_(offset) {}

    void FillRect(float x, float y, float w, float h, engine::Color c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, engine::Color c);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, engine::Color c);
    void FillCircle(float cx, float cy, float r, engine::Color c);
    void StrokeCircle(float cx, float cy, float r, float width, engine::Color c);
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c);
    void FillTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    void VerticalGradient(float x, float y, float w, float h, engine::Color top, engine::Color bottom);
    // Text centred on a point, in the game's font.
    void Text(const std::string& utf8, float cx, float cy, int pixelSize, bool bold, engine::Color c);

private:
    template <class Sdf> void FillSdf(float x0, float y0, float x1, float y1, engine::Color c, Sdf sdf);

    engine::Texture& t_;
    float s_;
    engine::Vec2 o_;
};

} // namespace scenes
