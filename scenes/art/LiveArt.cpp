// Pictures of the live video panel: the video picture, the box that bounces over it and the eye beside
// the live viewer count.
#include <memory>

#include "engine/render/Texture.h"
#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

} // namespace

const ArtTable& LiveArt() {
    static const ArtTable drawers = {
        {"vid_screen",
         [] {
             // Dark gradient with the channel's play mark faint in the middle, so the bouncing box reads.
             auto t = std::make_shared<Texture>(480, 270);
             Painter p(*t);
             p.VerticalGradient(0, 0, 480, 270, palette::DuskSky, palette::NightSky);
             p.FillCircle(240, 135, 70, {1, 1, 1, 0.06f});
             p.FillTriangle({220, 100}, {220, 170}, {278, 135}, {1, 1, 1, 0.12f});
             return ArtSprite(t);
         }},
        {"vid_bounce_logo",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.FillRoundedRect(4, 4, 88, 88, 20, palette::Coral);
             p.FillTriangle({36, 28}, {36, 68}, {70, 48}, palette::White);
             return ArtSprite(t);
         }},
        {"vid_eye",
         [] {
             auto t = std::make_shared<Texture>(96, 64);
             Painter p(*t);
             p.FillRoundedRect(2, 14, 92, 36, 18, palette::White);
             p.FillCircle(48, 32, 15, palette::NightSky);
             p.FillCircle(48, 32, 6, palette::White);
             return ArtSprite(t);
         }},
    };
    return drawers;
}

} // namespace scenes
