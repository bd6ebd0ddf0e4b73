// The shop's room items, drawn like the rest of the flat (flat colours, rounded shapes, painted as room
// pictures); the shop's cards show the same pictures. Also the currency packs' coin stacks.
#include <algorithm>
#include <cmath>
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"
#include "scenes/art/RoomPicture.h"

namespace scenes {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

namespace {

using Picture = RoomPicture;

// The picture is 56 by 88 units. The leaves all start at (28, 56), the middle of the pot's top,
// and the pot and its rim are painted afterwards to hide where they meet.
SpritePtr Plant() {
    Picture pic(1.4f, 2.2f);
    Painter& p = pic.paint;
    for (int i = 0; i < 7; ++i) {
        // The angles run from -2.7 to -0.54 radians. Their sines are all negative and y grows
        // downwards, so each tip ends above the pot: the first at about (8, 37), the fourth,
        // nearly upright, at about (27, 12).
        const float a = -2.7f + 0.36f * static_cast<float>(i); // a fan of leaves, all pointing up
        p.Line({28, 56}, {28 + 22 * std::cos(a), 56 + 44 * std::sin(a)}, 9,
               i % 2 ? palette::Leaf : palette::LeafDark);
    }
    p.FillCircle(28, 18, 10, palette::Leaf);
    p.FillRoundedRect(12, 56, 32, 30, 5, palette::Terracotta);
    p.FillRect(10, 54, 36, 7, {0.70f, 0.37f, 0.24f, 1});
    return pic.Done();
}

SpritePtr Poster() {
    Picture pic(1.6f, 2.2f);
    Painter& p = pic.paint;
    // The cream sheet fills the whole picture, and the gradient inset by 5 leaves it showing as a
    // border.
    p.FillRect(0, 0, pic.w, pic.h, palette::Cream);
    p.VerticalGradient(5, 5, pic.w - 10, pic.h - 10, {0.26f, 0.36f, 0.70f, 1}, {0.90f, 0.50f, 0.45f, 1});
    p.FillCircle(32, 38, 12, palette::Gold);
    // Both peaks stand on y 83, the lower edge of the gradient. The lighter one is drawn second
    // and overlaps the first.
    p.FillTriangle({6, 83}, {26, 52}, {46, 83}, {0.18f, 0.22f, 0.40f, 1});
    p.FillTriangle({24, 83}, {44, 46}, {60, 83}, {0.24f, 0.28f, 0.50f, 1});
    return pic.Done();
}

SpritePtr Rug() {
    Picture pic(4.0f, 0.7f);
    Painter& p = pic.paint;
    p.FillRoundedRect(2, 2, pic.w - 4, pic.h - 4, 12, {0.36f, 0.44f, 0.70f, 1});
    p.StrokeRoundedRect(10, 6, pic.w - 20, pic.h - 12, 8, 3, palette::Cream);
    // Dots at x 40, 60, 80, 100 and 120, centred on the 160-unit rug.
    for (int i = 0; i < 5; ++i)
        p.FillCircle(40.0f + 20 * i, pic.h * 0.5f, 3, palette::Gold);
    return pic.Done();
}

SpritePtr FairyLights() {
    Picture pic(5.0f, 0.8f);
    Painter& p = pic.paint;
    const Color bulbs[] = {palette::Gold, palette::Neon, {0.45f, 0.85f, 1.0f, 1}, {0.55f, 0.95f, 0.55f, 1}};
    // The wire is a curve made of 4-unit segments, each starting where the last one ended. 0.0314
    // is about pi / 100, so the sine makes one full wave over the picture's 200 units.
    for (int x = 0; x < 200; x += 4)
        p.Line({static_cast<float>(x), 6 + 8 * std::sin(x * 0.0314f)},
               {static_cast<float>(x + 4), 6 + 8 * std::sin((x + 4) * 0.0314f)}, 2, palette::Wire);
    for (int i = 0; i < 10; ++i) {
        const float x = 10.0f + 20 * i;
        // Has to be the same formula as the wire's, or the bulbs come off it. The third bulb, at x
        // 50, gets y 14 and hangs at 22.
        const float y = 6 + 8 * std::sin(x * 0.0314f);
        const Color c = bulbs[i % 4];
        p.FillCircle(x, y + 9, 8, {c.r, c.g, c.b, 0.30f});
        p.FillCircle(x, y + 8, 4.5f, c);
    }
    return pic.Done();
}

SpritePtr NeonSign() {
    Picture pic(2.8f, 1.1f);
    Painter& p = pic.paint;
    p.FillRoundedRect(2, 2, pic.w - 4, pic.h - 4, 10, {0.12f, 0.10f, 0.16f, 1});
    p.StrokeRoundedRect(6, 6, pic.w - 12, pic.h - 12, 8, 3,
                        {palette::Neon.r, palette::Neon.g, palette::Neon.b, 0.8f});
    p.Text("ON AIR", pic.w * 0.5f, pic.h * 0.5f, 19, true, palette::Neon);
    return pic.Done();
}

SpritePtr Armchair() {
    Picture pic(2.4f, 2.2f);
    Painter& p = pic.paint;
    // Painted from back to front: the seat goes over the inner edges of both arms, which hides the
    // joins.
    p.FillRoundedRect(14, 4, 68, 52, 14, palette::FabricDark); // back
    p.FillRoundedRect(4, 34, 20, 44, 8, palette::Fabric);      // arms
    p.FillRoundedRect(72, 34, 20, 44, 8, palette::Fabric);
    p.FillRoundedRect(18, 48, 60, 24, 8, palette::Fabric); // seat
    p.FillRect(12, 76, 6, 10, palette::WoodDark);
    p.FillRect(78, 76, 6, 10, palette::WoodDark);
    return pic.Done();
}

SpritePtr Bookshelf() {
    Picture pic(1.8f, 3.6f);
    Painter& p = pic.paint;
    p.FillRoundedRect(2, 2, pic.w - 4, pic.h - 4, 4, palette::WoodDark);
    const Color spines[] = {{0.80f, 0.30f, 0.30f, 1}, {0.30f, 0.50f, 0.80f, 1}, palette::Gold,
                            {0.40f, 0.70f, 0.45f, 1}, palette::Cream,           {0.55f, 0.40f, 0.70f, 1}};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Board tops at y 34, 68, 102 and 136. With boards 4 thick there are 30 units free between
        // them, and the tallest book is 27.
        const float bottom = 34.0f + 34 * shelf;
        p.FillRect(4, bottom, pic.w - 8, 4, palette::Wood);
        float x = 8;
        // Stops after six books or when the next would start within 12 units of the right edge.
        // The second shelf's widths 8, 10, 6, 8, 10 bring x to 60, so it holds only five.
        for (int b = 0; b < 6 && x < pic.w - 12; ++b) {
            const float width = 6.0f + static_cast<float>((b + shelf) % 3) * 2;
            const float height = 20.0f + static_cast<float>((b * 7 + shelf * 3) % 8);
            p.FillRect(x, bottom - height, width, height, spines[(b + shelf * 2) % 6]);
            x += width + 2;
        }
    }
    return pic.Done();
}

// Coins in a stack per pack: more packs, taller stacks.
SpritePtr Coins(int stacks) {
    // Made for one to five stacks. The fifth has 11 coins and its top is at y 5; a sixth would go
    // past the top of the texture.
    auto t = std::make_shared<Texture>(160, 120);
    Painter p(*t);
    for (int s = 0; s < stacks; ++s) {
        const int row = std::min(stacks, 3);
        // Centres a row of up to three: one stack stands at x 80, two at 60 and 100, three at 40,
        // 80 and 120. From the fourth on the columns repeat, and the whole-number division s / 3
        // lifts those stacks by 10.
        const float cx = 80.0f + 40 * (static_cast<float>(s % 3) - static_cast<float>(row - 1) * 0.5f);
        const int height = 3 + s * 2;
        for (int c = 0; c < height; ++c) {
            const float y = 104.0f - 8 * c - (s / 3) * 10;
            // Coins go from the bottom up, 8 units apart, and each covers part of the one below.
            // What stays visible of a covered coin is 4 units of gold over 4 of dark rim.
            p.FillRoundedRect(cx - 18, y - 6, 36, 12, 6, palette::GoldDark);
            p.FillRoundedRect(cx - 18, y - 9, 36, 11, 6, palette::Gold);
        }
    }
    return Sprite::Create(t);
}

} // namespace

// Built once, on the first call. The number in a coin entry is its count of stacks, and an entry
// paints only when it is called.
const ArtTable& ShopArt() {
    static const ArtTable drawers = {
        {"shop_plant", Plant},
        {"shop_poster", Poster},
        {"shop_rug", Rug},
        {"shop_fairy_lights", FairyLights},
        {"shop_neon_sign", NeonSign},
        {"shop_armchair", Armchair},
        {"shop_bookshelf", Bookshelf},
        {"shop_coins_1", [] { return Coins(1); }},
        {"shop_coins_2", [] { return Coins(2); }},
        {"shop_coins_3", [] { return Coins(3); }},
        {"shop_coins_4", [] { return Coins(4); }},
        {"shop_coins_5", [] { return Coins(5); }},
    };
    return drawers;
}

} // namespace scenes
