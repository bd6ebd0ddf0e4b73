// The overlay panels' pictures: the room's four overlay buttons (gear, envelope, calendar, speech bubble),
// the day cards' selected frame and claimed tick, the feedback form's tab and status marks and the four
// social links' marks.
#include <cmath>
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

// Each call makes a fresh texture, so no two pictures here share pixels.
std::shared_ptr<Texture> Canvas(int w, int h) {
    return std::make_shared<Texture>(w, h);
}

// Every overlay button: a dark rounded tile with a white mark drawn on it.
template <class Mark> SpritePtr Tile(Mark mark) {
    auto t = Canvas(128, 128);
    Painter p(*t);
    // Layers go bottom up. The shadow ends at y 126 and the face drawn over it at y 120, which
    // leaves a 6 pixel dark lip below the tile.
    p.FillRoundedRect(4, 8, 120, 118, 30, {0, 0, 0, 0.30f});
    p.FillRoundedRect(4, 4, 120, 116, 30, {0.24f, 0.26f, 0.36f, 0.95f});
    // The mark runs last, on the same painter, so it lands on top of the face. It draws in the
    // tile's 128 pixel space, where the face is centred on (64, 62), not (64, 64).
    mark(p);
    return Sprite::Create(t);
}

// Shared by both tab states, so they keep the same outline and shadow and differ in fill and bar
// alone.
SpritePtr TabShape(Color fill, bool selected) {
    auto t = Canvas(96, 96);
    Painter p(*t);
    p.FillRoundedRect(0, 4, 96, 92, 26, {0, 0, 0, 0.30f});
    p.FillRoundedRect(0, 0, 96, 90, 26, fill);
    if (selected)
        p.FillRoundedRect(30, 80, 36, 6, 3, palette::BadgeGold); // low, clear of the caption's letters
    // The 36 pixel border must stay larger than the corner radius of 26, or the corners would
    // stretch. Of 96 pixels, 36 to 60 stretch: the bar (x 30 to 66) widens with the tab, but its
    // height is fixed because y 80 to 86 lies in the bottom border.
    return ArtSprite(t, 36);
}

// The two strokes share the point (42, 66), where their round ends close the joint without a
// notch.
SpritePtr Tick(Color c) {
    auto t = Canvas(96, 96);
    Painter p(*t);
    p.FillCircle(48, 48, 44, c);
    p.Line({26, 50}, {42, 66}, 10, palette::White);
    p.Line({42, 66}, {72, 32}, 10, palette::White);
    return Sprite::Create(t);
}

} // namespace

const ArtTable& OverlayArt() {
    // Built once, on the first call. It stores the drawers without running them, so a picture
    // costs nothing until its drawer is called. Names must be unique, since a map keeps one entry
    // per key.
    static const ArtTable drawers = {
        {"overlay_settings",
         [] {
             return Tile([](Painter& p) {
                 for (int i = 0; i < 8; ++i) {
                     // 0.785 is about a quarter of pi, so eight steps make a full turn. With y
                     // down, i = 2 points to the bottom of the tile.
                     const float a = 0.785f * static_cast<float>(i);
                     p.Line({64 + 24 * std::cos(a), 62 + 24 * std::sin(a)},
                            {64 + 40 * std::cos(a), 62 + 40 * std::sin(a)}, 14, palette::White);
                 }
                 // The hub's radius of 28 hides the inner ends of the teeth, which start at 24.
                 p.FillCircle(64, 62, 28, palette::White);
                 // The hole is painted in the face colour, not cut out. If Tile's face colour
                 // changes, this and the details of the other marks must change with it.
                 p.FillCircle(64, 62, 11, {0.24f, 0.26f, 0.36f, 1});
             });
         }},
        {"overlay_inbox",
         [] {
             return Tile([](Painter& p) {
                 p.FillRoundedRect(24, 36, 80, 54, 8, palette::White);
                 // Both fold lines meet at (64, 68). Their ends are inset 4 pixels from the
                 // envelope's corner, so the 3 pixel round caps stay on the white.
                 p.Line({28, 40}, {64, 68}, 6, {0.24f, 0.26f, 0.36f, 1});
                 p.Line({100, 40}, {64, 68}, 6, {0.24f, 0.26f, 0.36f, 1});
             });
         }},
        {"overlay_calendar",
         [] {
             return Tile([](Painter& p) {
                 p.FillRoundedRect(26, 30, 76, 72, 10, palette::White);
                 // Drawn after the page, this square-cornered band covers the page's rounded top
                 // corners. The two rings come later still, to straddle its upper edge.
                 p.FillRect(26, 30, 76, 18, palette::BadgeRed);
                 p.FillRoundedRect(38, 22, 8, 18, 4, palette::White);
                 p.FillRoundedRect(82, 22, 8, 18, 4, palette::White);
                 // Columns start at x 34, 50, 66 and 82 and rows at y 56, 70 and 84, so the last
                 // cell ends at (92, 92), inside the page's 102.
                 for (int r = 0; r < 3; ++r)
                     for (int c = 0; c < 4; ++c)
                         p.FillRect(34.0f + 16.0f * c, 56.0f + 14.0f * r, 10, 8, {0.24f, 0.26f, 0.36f, 1});
             });
         }},
        {"overlay_feedback",
         [] {
             return Tile([](Painter& p) {
                 p.FillRoundedRect(22, 28, 84, 58, 18, palette::White);
                 // The tail's upper corners lie inside the bubble, which ends at y 86, so no seam
                 // shows.
                 p.FillTriangle({40, 80}, {62, 84}, {36, 104}, palette::White);
                 for (int i = 0; i < 3; ++i)
                     p.FillCircle(44.0f + 20.0f * i, 57, 6, {0.24f, 0.26f, 0.36f, 1});
             });
         }},
        // The day card of the offered day: the plain card with a gold frame inside its fixed borders.
        {"overlay_day_selected",
         [] {
             auto t = Canvas(64, 64);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 64, 64, 18, palette::BadgeGold);
             // Inset by 6 on each side, this leaves a gold frame 6 pixels thick.
             p.FillRoundedRect(6, 6, 52, 52, 13, palette::White);
             return ArtSprite(t, 24);
         }},
        {"overlay_claimed", [] { return Tick(palette::BadgeGreen); }},
        {"overlay_online", [] { return Tick(palette::BadgeGreen); }},
        {"overlay_offline",
         [] {
             // Same canvas and disc size as Tick, so the online and offline marks match in size.
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.FillCircle(48, 48, 44, palette::BadgeRed);
             p.Line({32, 32}, {64, 64}, 10, palette::White);
             p.Line({64, 32}, {32, 64}, 10, palette::White);
             return Sprite::Create(t);
         }},
        // The form's tabs, in their own colours: a quiet one, and the selected one with a bar under its
        // caption.
        {"overlay_tab",
         [] {
             return TabShape({0.56f, 0.60f, 0.70f, 1}, false);
         }},
        {"overlay_tab_active",
         [] {
             return TabShape({0.30f, 0.55f, 0.95f, 1}, true);
         }},
        {"social_video",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.FillRoundedRect(6, 18, 84, 60, 18, palette::BadgeRed);
             // The corners' x values average (40 + 40 + 64) / 3 = 48, which balances the triangle
             // on the canvas centre.
             p.FillTriangle({40, 34}, {40, 62}, {64, 48}, palette::White);
             return Sprite::Create(t);
         }},
        {"social_photos",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.FillRoundedRect(10, 10, 76, 76, 22, {0.80f, 0.30f, 0.60f, 1});
             p.StrokeCircle(48, 48, 17, 7, palette::White);
             // About 31 pixels from the centre, the dot clears the ring, whose outer edge is at
             // 20.5.
             p.FillCircle(70, 26, 5, palette::White);
             return Sprite::Create(t);
         }},
        {"social_chat",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.FillRoundedRect(8, 18, 80, 56, 22, {0.36f, 0.40f, 0.90f, 1});
             p.FillCircle(34, 46, 8, palette::White);
             p.FillCircle(62, 46, 8, palette::White);
             return Sprite::Create(t);
         }},
        {"social_x",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.FillRoundedRect(10, 10, 76, 76, 18, palette::DarkInk);
             p.Line({30, 28}, {66, 68}, 8, palette::White);
             p.Line({66, 28}, {30, 68}, 5, palette::White);
             return Sprite::Create(t);
         }},
    };
    return drawers;
}

} // namespace scenes
