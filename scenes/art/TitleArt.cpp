// Pictures of the title scene: the logo, the loading screen's backdrop and the bars and knobs of its
// sliders.
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

namespace {} // namespace

// Pairs each picture's name with the function that paints it. The table is made on the first call
// and kept for the rest of the run, so the returned reference stays valid.
const ArtTable& TitleArt() {
    static const ArtTable drawers = {
        {"title_logo",
         [] {
             // A little block of flats with one lit window: home, late.
             auto t = std::make_shared<Texture>(256, 256);
             Painter p(*t);
             p.FillCircle(128, 128, 124, {1, 1, 1, 0.12f});
             p.FillTriangle({40, 118}, {128, 40}, {216, 118}, palette::HouseRoof);
             // Overlaps the roof's lower edge by 6 units, so no gap shows between them.
             p.FillRoundedRect(60, 112, 136, 112, 10, palette::HouseWall);
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 3; ++col) {
                     // Windows stand at x 76, 114 and 152 in rows at y 128 and 172; the lit one is
                     // at the top right.
                     const bool lit = row == 0 && col == 2;
                     p.FillRoundedRect(76.0f + col * 38, 128.0f + row * 44, 28, 30, 5,
                                       lit ? palette::HouseWindow : Color{0.55f, 0.58f, 0.72f, 1});
                 }
             // Comes after the windows because it covers the lower end of the middle one.
             p.FillRoundedRect(114, 196, 28, 28, 4, palette::TitleInk);
             return Sprite::Create(t);
         }},
        {"loading_background",
         [] {
             // The colour changes only from top to bottom, so 8 pixels of width are enough to
             // stretch across a screen.
             auto t = std::make_shared<Texture>(8, 256);
             Painter(*t).VerticalGradient(0, 0, 8, 256, {0.08f, 0.09f, 0.18f, 1}, {0.20f, 0.14f, 0.30f, 1});
             return Sprite::Create(t);
         }},
        {"ui_bar_bg",
         [] {
             auto t = std::make_shared<Texture>(64, 32);
             Painter(*t).FillRoundedRect(0, 0, 64, 32, 16, {0, 0, 0, 0.45f});
             return ArtSprite(t, 15);
         }},
        {"ui_bar_fill",
         [] {
             // Same size and corner radius as ui_bar_bg, so the two outlines match.
             auto t = std::make_shared<Texture>(64, 32);
             Painter(*t).FillRoundedRect(0, 0, 64, 32, 16, palette::White);
             return ArtSprite(t, 15);
         }},
        {"slider_knob",
         [] {
             auto t = std::make_shared<Texture>(64, 64);
             Painter p(*t);
             // One unit larger and two lower than the white disc, so the shadow shows below the
             // knob and not above it.
             p.FillCircle(32, 34, 29, {0, 0, 0, 0.3f});
             p.FillCircle(32, 32, 28, palette::White);
             p.StrokeCircle(32, 32, 24, 3, {0.78f, 0.55f, 0.10f, 1});
             return Sprite::Create(t);
         }},
    };
    return drawers;
}

} // namespace scenes
