// The side column's button pictures: a white mark on a rounded tile, the tile lit in the column's accent
// while its shortcut is on and dark while it is off; an empty tile for a shortcut whose furniture is gone.
#include <functional>
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::SpritePtr;
using engine::Texture;
using engine::Vec2;

constexpr int Size = 128;

using MarkDrawer = std::function<void(Painter&, Color)>;

SpritePtr Tile(bool on, const MarkDrawer& mark) {
    auto t = std::make_shared<Texture>(Size, Size);
    Painter p(*t);
    p.FillRoundedRect(2, 2, Size - 4, Size - 4, 24, on ? palette::OnTile : palette::OffTile);
    p.StrokeRoundedRect(3, 3, Size - 6, Size - 6, 23, 4, on ? palette::OnRim : palette::OffRim);
    if (mark) mark(p, on ? palette::White : palette::OffMark);
    return ArtSprite(t);
}

// The three bars share their lower edge at y 100 (72 + 28, 50 + 50, 32 + 68), and the base line
// starts at 102, which leaves a 2 pixel gap.
void StatsMark(Painter& p, Color c) {
    p.FillRect(30, 72, 16, 28, c);
    p.FillRect(56, 50, 16, 50, c);
    p.FillRect(82, 32, 16, 68, c);
    p.FillRect(24, 102, 80, 5, c);
}

void PcMark(Painter& p, Color c) {
    p.StrokeRoundedRect(24, 28, 80, 54, 6, 8, c);
    // The neck fills y 82 to 94, exactly from the screen's lower edge to the top of the foot.
    p.FillRect(58, 82, 12, 12, c);
    p.FillRoundedRect(40, 94, 48, 8, 4, c);
}

void BedMark(Painter& p, Color c) {
    // The headboard and the leg at the other end both stop at y 102, so the bed stands level.
    p.FillRect(20, 40, 9, 62, c);            // headboard
    p.FillRoundedRect(32, 52, 24, 16, 7, c); // pillow
    p.FillRoundedRect(29, 70, 80, 16, 5, c); // mattress
    p.FillRect(100, 86, 9, 16, c);
}

void FoodMark(Painter& p, Color c) {
    // An apple with its leaf.
    p.FillCircle(52, 72, 24, c);
    // The two upper circles are 24 apart with a radius of 24, which leaves the dip at the top of
    // the apple. Both mark colours are opaque, so the overlaps don't show as darker patches.
    p.FillCircle(76, 72, 24, c);
    p.FillCircle(64, 86, 22, c);
    p.Line({64, 50}, {68, 30}, 6, c);
    p.FillCircle(80, 34, 9, c);
}

void InventoryMark(Painter& p, Color c) {
    // A box with its lid and a clasp.
    p.FillRoundedRect(24, 36, 80, 20, 5, c);
    p.StrokeRoundedRect(30, 56, 68, 44, 4, 8, c);
    p.FillRoundedRect(54, 62, 20, 10, 3, c);
}

void CameraMark(Painter& p, Color c) {
    // The hump reaches down to y 50, past the body's top edge at 44, so the two join without a
    // gap.
    p.FillRoundedRect(46, 34, 36, 16, 5, c);
    p.StrokeRoundedRect(20, 44, 88, 56, 12, 8, c);
    p.StrokeCircle(64, 72, 15, 8, c);
    p.FillCircle(94, 56, 4, c);
}

} // namespace

const ArtTable& SideArt() {
    static const ArtTable drawers = {
        {"side_stats_on", [] { return Tile(true, StatsMark); }},
        {"side_stats_off", [] { return Tile(false, StatsMark); }},
        {"side_pc_on", [] { return Tile(true, PcMark); }},
        {"side_pc_off", [] { return Tile(false, PcMark); }},
        {"side_bed_on", [] { return Tile(true, BedMark); }},
        {"side_bed_off", [] { return Tile(false, BedMark); }},
        {"side_food_on", [] { return Tile(true, FoodMark); }},
        {"side_food_off", [] { return Tile(false, FoodMark); }},
        {"side_inventory_on", [] { return Tile(true, InventoryMark); }},
        {"side_inventory_off", [] { return Tile(false, InventoryMark); }},
        {"side_camera_on", [] { return Tile(true, CameraMark); }},
        {"side_camera_off", [] { return Tile(false, CameraMark); }},
        {"side_empty",
         [] {
             // The dash ignores the colour it is handed and uses the same values as OffRim, which
             // keeps an empty tile dimmer than one that is switched off.
             return Tile(false, [](Painter& p, Color) {
                 p.Line({44, 64}, {84, 64}, 6, {0.42f, 0.44f, 0.52f, 1});
             });
         }},
    };
    return drawers;
}

} // namespace scenes
