// The home computer's pictures: the wallpaper, the taskbar's icons (start logo, network, battery), the
// desktop's app icons and the app windows' page tabs.
#include <cmath>
#include <memory>
#include <string>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;

std::shared_ptr<Texture> Canvas(int w, int h) {
    return std::make_shared<Texture>(w, h);
}

// A rounded tile in the app's colour, the background of every desktop icon.
void Tile(Painter& p, Color c) {
    p.FillRoundedRect(8, 8, 112, 112, 26, c);
}

// Wi-fi arcs, lit when online; offline keeps them faint and crosses them out.
// A gear of eight teeth around a hub with a hole: the settings mark, on the start menu and the desktop.
void Gear(Painter& p, float c, float toothFrom, float toothTo, float toothWidth, float hub, float hole,
          Color holeColor) {
    for (int i = 0; i < 8; ++i) {
        const float a = 0.785f * static_cast<float>(i);
        p.Line({c + toothFrom * std::cos(a), c + toothFrom * std::sin(a)},
               {c + toothTo * std::cos(a), c + toothTo * std::sin(a)}, toothWidth, palette::White);
    }
    p.FillCircle(c, c, hub, palette::White);
    p.FillCircle(c, c, hole, holeColor);
}

SpritePtr Wifi(bool online) {
    auto t = Canvas(96, 96);
    Painter p(*t);
    const Color c = online ? palette::White : palette::DimWhite;
    p.FillCircle(48, 76, 8, c);
    for (int i = 1; i <= 3; ++i) {
        const float r = 16.0f + 16.0f * static_cast<float>(i);
        // An arc drawn as a ring clipped to its top quarter by short segments.
        for (int s = 0; s < 12; ++s) {
            const float a0 = -2.36f + 1.57f * static_cast<float>(s) / 12.0f;
            const float a1 = -2.36f + 1.57f * static_cast<float>(s + 1) / 12.0f;
            p.Line({48 + r * std::cos(a0), 80 + r * std::sin(a0)},
                   {48 + r * std::cos(a1), 80 + r * std::sin(a1)}, 7, c);
        }
    }
    if (!online) p.Line({18, 18}, {78, 84}, 7, palette::AlertRed);
    return Sprite::Create(t);
}

// A battery body filled to `bars` of four; the lowest level shows a red sliver.
SpritePtr Battery(int level) {
    auto t = Canvas(128, 64);
    Painter p(*t);
    p.StrokeRoundedRect(6, 10, 104, 44, 8, 5, palette::White);
    p.FillRoundedRect(110, 22, 10, 20, 3, palette::White);
    const Color fill = level == 0 ? palette::AlertRed : (level == 1 ? palette::Amber : palette::SignalGreen);
    const float width = level == 0 ? 10.0f : 22.0f * static_cast<float>(level);
    p.FillRoundedRect(14, 18, width, 28, 4, fill);
    return Sprite::Create(t);
}

} // namespace

const ArtTable& ComputerArt() {
    static const ArtTable drawers = {
        // A calm gradient with two soft hills, behind the desktop icons.
        {"pc_wallpaper",
         [] {
             auto t = Canvas(480, 270);
             Painter p(*t);
             p.VerticalGradient(0, 0, 480, 270, {0.16f, 0.28f, 0.52f, 1}, {0.42f, 0.30f, 0.58f, 1});
             p.FillCircle(120, 330, 170, {0.20f, 0.22f, 0.42f, 0.8f});
             p.FillCircle(380, 360, 190, {0.14f, 0.16f, 0.34f, 0.9f});
             p.FillCircle(390, 70, 26, {1.0f, 0.92f, 0.75f, 0.85f});
             return Sprite::Create(t);
         }},
        // The start button's mark: four panes.
        {"pc_logo",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             for (int i = 0; i < 4; ++i)
                 p.FillRoundedRect(14 + 36 * static_cast<float>(i % 2), 14 + 36 * static_cast<float>(i / 2),
                                   32, 32, 6,
                                   i == 0 ? palette::Amber
                                          : (i == 1 ? palette::SignalGreen
                                                    : (i == 2 ? palette::AccentBlue : palette::AlertRed)));
             return Sprite::Create(t);
         }},
        {"pc_power",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             p.StrokeCircle(48, 52, 30, 8, palette::White);
             p.FillRect(36, 8, 24, 30, {0, 0, 0, 0});
             p.Line({48, 12}, {48, 50}, 9, palette::White);
             return Sprite::Create(t);
         }},
        {"pc_gear",
         [] {
             auto t = Canvas(96, 96);
             Painter p(*t);
             Gear(p, 48, 22, 40, 14, 28, 12, palette::Grey);
             return Sprite::Create(t);
         }},
        {"pc_search",
         [] {
             auto t = Canvas(64, 64);
             Painter p(*t);
             p.StrokeCircle(26, 26, 16, 6, palette::Grey);
             p.Line({38, 38}, {56, 56}, 7, palette::Grey);
             return Sprite::Create(t);
         }},
        {"pc_wifi_0", [] { return Wifi(false); }},
        {"pc_wifi_1", [] { return Wifi(true); }},
        {"pc_battery_0", [] { return Battery(0); }},
        {"pc_battery_1", [] { return Battery(1); }},
        {"pc_battery_2", [] { return Battery(2); }},
        {"pc_battery_3", [] { return Battery(3); }},
        {"pc_battery_4", [] { return Battery(4); }},
        // Desktop icons: a play triangle, a wallet, a shopping bag and a gear.
        {"pc_icon_vidnook",
         [] {
             auto t = Canvas(128, 128);
             Painter p(*t);
             Tile(p, palette::AlertRed);
             p.FillTriangle({48, 36}, {48, 92}, {94, 64}, palette::White);
             return Sprite::Create(t);
         }},
        {"pc_icon_walloo",
         [] {
             auto t = Canvas(128, 128);
             Painter p(*t);
             Tile(p, palette::Teal);
             p.FillRoundedRect(26, 38, 76, 56, 10, palette::White);
             p.FillRoundedRect(70, 54, 36, 24, 8, {0.05f, 0.33f, 0.40f, 1});
             p.FillCircle(82, 66, 5, palette::Amber);
             return Sprite::Create(t);
         }},
        {"pc_icon_shop",
         [] {
             auto t = Canvas(128, 128);
             Painter p(*t);
             Tile(p, palette::Amber);
             p.StrokeCircle(64, 46, 16, 6, palette::White);
             p.FillRoundedRect(30, 48, 68, 50, 8, palette::White);
             return Sprite::Create(t);
         }},
        {"pc_icon_settings",
         [] {
             auto t = Canvas(128, 128);
             Painter p(*t);
             Tile(p, palette::Grey);
             Gear(p, 64, 18, 34, 12, 24, 10, palette::Grey);
             return Sprite::Create(t);
         }},
        // Page tabs: an idle face and the selected face with an accent bar along its left edge.
        {"pc_tab",
         [] {
             auto t = Canvas(64, 64);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 64, 64, 12, {0.22f, 0.21f, 0.30f, 1});
             return ArtSprite(t, 16);
         }},
        {"pc_tab_active",
         [] {
             auto t = Canvas(64, 64);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 64, 64, 12, {0.16f, 0.36f, 0.76f, 1});
             p.FillRect(0, 12, 8, 40, palette::White);
             return ArtSprite(t, 16);
         }},
    };
    return drawers;
}

} // namespace scenes
