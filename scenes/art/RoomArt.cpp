// The flat's pictures: floor, furniture in each of its looks (the character drawn into the bed and the
// desk chair, since its own sprite hides there), the character's frames, the window, the bulbs, the
// hold-button arrows and the tutorial's tap ring. 40 pixels a world unit; sizes match the colliders the
// room gives each piece.
#include <cmath>
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"

namespace scenes {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;
using engine::Vec2;

namespace {

constexpr float Ppu = 40.0f;

constexpr Color Skin{0.96f, 0.80f, 0.66f, 1};
constexpr Color Hair{0.30f, 0.20f, 0.14f, 1};
constexpr Color Shirt{0.30f, 0.55f, 0.85f, 1};
constexpr Color Trousers{0.22f, 0.24f, 0.34f, 1};
constexpr Color Shoe{0.12f, 0.12f, 0.14f, 1};
constexpr Color Wood{0.58f, 0.40f, 0.25f, 1};
constexpr Color WoodDark{0.42f, 0.28f, 0.17f, 1};
constexpr Color Steel{0.86f, 0.89f, 0.92f, 1};
constexpr Color SteelDark{0.62f, 0.66f, 0.71f, 1};
constexpr Color Ink{0.14f, 0.15f, 0.19f, 1};
constexpr Color Screen{0.55f, 0.80f, 1.00f, 1};
constexpr Color ScreenDark{0.10f, 0.12f, 0.16f, 1};

// A texture of the given size in world units and the sprite that shows it.
struct Picture {
    std::shared_ptr<Texture> texture;
    Painter paint;
    float w, h;
    Picture(float units_w, float units_h)
        : texture(
              std::make_shared<Texture>(static_cast<int>(units_w * Ppu), static_cast<int>(units_h * Ppu))),
          paint(*texture), w(units_w * Ppu), h(units_h * Ppu) {}
    SpritePtr Done() const { return Sprite::Create(texture, {}, {0.5f, 0.5f}, Ppu); }
};

// The character standing, feet on the texture's bottom edge; legPhase swings the legs (-1..1) and
// breath lifts the upper body by a pixel or two.
void DrawStanding(Painter& p, float cx, float bottom, float legPhase, float breath) {
    const float hip = bottom - 78;
    const float swing = 14 * legPhase;
    p.Line({cx - 6, hip}, {cx - 6 + swing, bottom - 8}, 14, Trousers);
    p.Line({cx + 6, hip}, {cx + 6 - swing, bottom - 8}, 14, Trousers);
    p.FillRoundedRect(cx - 14 + swing, bottom - 10, 22, 10, 4, Shoe);
    p.FillRoundedRect(cx - 2 - swing, bottom - 10, 22, 10, 4, Shoe);
    const float top = hip - 62 - breath;
    p.FillRoundedRect(cx - 22, top, 44, 70, 14, Shirt);
    p.Line({cx, top + 12}, {cx + 10 - swing * 0.6f, top + 52}, 10, Shirt);
    p.FillCircle(cx + 10 - swing * 0.6f, top + 56, 6, Skin);
    p.FillCircle(cx, top - 22, 22, Skin);
    p.FillRoundedRect(cx - 24, top - 48, 46, 20, 10, Hair);
    p.FillCircle(cx + 11, top - 24, 3, Ink); // faces right
}

SpritePtr Character(float legPhase, float breath) {
    Picture pic(2.4f, 4.8f);
    DrawStanding(pic.paint, pic.w * 0.5f, pic.h, legPhase, breath);
    return pic.Done();
}

SpritePtr Bed(bool sleeping) {
    Picture pic(5.0f, 2.2f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 4, 30, 84, 8, WoodDark);                    // headboard
    p.FillRoundedRect(166, 40, 30, 48, 8, WoodDark);                 // footboard
    p.FillRoundedRect(20, 44, 160, 24, 6, {0.95f, 0.95f, 0.97f, 1}); // mattress
    p.FillRect(20, 66, 160, 14, Wood);
    p.FillRect(26, 80, 10, 8, WoodDark);
    p.FillRect(164, 80, 10, 8, WoodDark);
    p.FillRoundedRect(34, 30, 40, 20, 9, {1, 1, 1, 1}); // pillow
    if (sleeping) {
        p.FillCircle(54, 32, 13, Skin);
        p.FillRoundedRect(40, 17, 28, 12, 6, Hair);
        p.Line({52, 34}, {58, 34}, 2, Ink); // closed eye
        p.FillRoundedRect(62, 32, 112, 30, 12, {0.45f, 0.62f, 0.90f, 1});
        p.Text("z", 84, 12, 16, true, {0.35f, 0.40f, 0.60f, 1});
        p.Text("z", 96, 4, 12, true, {0.35f, 0.40f, 0.60f, 1});
    } else {
        p.FillRoundedRect(92, 40, 82, 24, 10, {0.45f, 0.62f, 0.90f, 1}); // folded blanket
    }
    return pic.Done();
}

SpritePtr Desk(bool inUse, int frame) {
    Picture pic(3.5f, 3.0f);
    Painter& p = pic.paint;
    p.FillRect(6, 62, 128, 10, Wood); // top
    p.FillRect(12, 72, 8, 48, WoodDark);
    p.FillRect(118, 72, 8, 48, WoodDark);
    p.FillRoundedRect(52, 10, 64, 42, 4, Ink); // monitor
    p.FillRect(58, 16, 52, 30, inUse ? Screen : ScreenDark);
    p.FillRect(80, 52, 8, 10, Ink);
    p.FillRect(64, 58, 40, 4, SteelDark); // keyboard
    if (inUse) {
        for (int i = 0; i < 3; ++i)
            p.FillRect(62, 20.0f + i * 7, (i + frame) % 2 ? 30.0f : 42.0f, 3, {1, 1, 1, 0.8f});
        // The character seated on the chair, facing the screen.
        p.FillRoundedRect(10, 76, 34, 8, 3, WoodDark);
        p.FillRect(14, 84, 5, 36, WoodDark);
        p.FillRoundedRect(6, 40, 12, 40, 5, WoodDark); // chair back
        p.Line({28, 78}, {52, 80}, 12, Trousers);
        p.Line({52, 80}, {54, 112}, 11, Trousers);
        p.FillRoundedRect(50, 110, 18, 8, 3, Shoe);
        p.FillRoundedRect(16, 40, 26, 42, 10, Shirt);
        p.Line({32, 50}, {frame ? 64.0f : 60.0f, 60}, 8, Shirt);
        p.FillCircle(frame ? 66.0f : 62.0f, 60, 4, Skin);
        p.FillCircle(30, 28, 14, Skin);
        p.FillRoundedRect(14, 12, 30, 14, 7, Hair);
    } else {
        p.FillRoundedRect(18, 76, 34, 8, 3, WoodDark);
        p.FillRect(32, 84, 5, 36, WoodDark);
        p.FillRoundedRect(14, 40, 12, 40, 5, WoodDark);
    }
    return pic.Done();
}

SpritePtr Fridge(bool open) {
    Picture pic(2.2f, 4.5f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 2, 80, 176, 10, SteelDark);
    if (!open) {
        p.FillRoundedRect(6, 4, 76, 60, 8, Steel);
        p.FillRoundedRect(6, 68, 76, 108, 8, Steel);
        p.FillRect(68, 30, 5, 24, SteelDark);
        p.FillRect(68, 78, 5, 36, SteelDark);
        return pic.Done();
    }
    p.FillRoundedRect(8, 6, 72, 168, 6, {1.0f, 0.98f, 0.86f, 1}); // lit inside
    for (float y : {52.0f, 96.0f, 136.0f})
        p.FillRect(10, y, 68, 3, SteelDark);
    p.FillRoundedRect(16, 34, 14, 18, 3, {0.95f, 0.30f, 0.30f, 1});
    p.FillRoundedRect(50, 80, 20, 16, 3, {0.40f, 0.75f, 0.35f, 1});
    p.FillRoundedRect(20, 118, 22, 18, 3, {1, 1, 1, 1});
    // The character looking in, from behind.
    DrawStanding(p, 44, 180, 0.0f, 0.0f);
    return pic.Done();
}

SpritePtr Cupboard(bool open) {
    Picture pic(2.5f, 4.5f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 2, 92, 176, 6, WoodDark);
    if (!open) {
        p.FillRect(8, 6, 41, 168, Wood);
        p.FillRect(51, 6, 41, 168, Wood);
        p.FillCircle(44, 90, 3, Ink);
        p.FillCircle(56, 90, 3, Ink);
        return pic.Done();
    }
    p.FillRect(8, 6, 84, 168, {0.30f, 0.20f, 0.13f, 1});
    p.FillRect(10, 30, 80, 4, WoodDark);
    for (int i = 0; i < 4; ++i) {
        const Color c = i % 2 ? Color{0.85f, 0.35f, 0.40f, 1} : Color{0.35f, 0.65f, 0.55f, 1};
        p.FillRoundedRect(16.0f + i * 18, 34, 14, 46, 4, c);
    }
    p.FillRect(10, 120, 80, 4, WoodDark);
    p.FillRoundedRect(18, 96, 30, 24, 3, {0.80f, 0.65f, 0.45f, 1});
    p.FillRoundedRect(54, 100, 28, 20, 3, {0.70f, 0.55f, 0.38f, 1});
    DrawStanding(p, 50, 180, 0.0f, 0.0f);
    return pic.Done();
}

SpritePtr Arrow(bool left) {
    auto t = std::make_shared<Texture>(128, 128);
    Painter p(*t);
    p.FillCircle(64, 64, 60, {0.12f, 0.13f, 0.18f, 0.55f});
    const float d = left ? -1.0f : 1.0f;
    p.FillTriangle({64 + 28 * d, 64}, {64 - 18 * d, 30}, {64 - 18 * d, 98}, {1, 1, 1, 0.95f});
    return Sprite::Create(t);
}

// The tutorial's pointer: a finger's tap ring with a dot where it lands.
SpritePtr TapRing() {
    auto t = std::make_shared<Texture>(128, 128);
    Painter p(*t);
    p.StrokeCircle(64, 64, 54, 10, {0, 0, 0, 0.35f});
    p.StrokeCircle(64, 64, 50, 8, {1, 1, 1, 0.95f});
    p.FillCircle(64, 64, 18, {1, 0.82f, 0.30f, 1});
    return Sprite::Create(t);
}

} // namespace

const ArtTable& RoomArt() {
    static const ArtTable drawers = {
        {"room_floor",
         [] {
             Picture pic(34.0f, 2.5f);
             pic.paint.FillRect(0, 0, pic.w, pic.h, {0.55f, 0.38f, 0.24f, 1});
             for (float x = 0; x < pic.w; x += 80)
                 pic.paint.FillRect(x, 0, 3, pic.h, {0.45f, 0.30f, 0.19f, 1});
             pic.paint.FillRect(0, 0, pic.w, 6, {0.38f, 0.26f, 0.16f, 1});
             return pic.Done();
         }},
        {"bed_empty", [] { return Bed(false); }},
        {"bed_sleeping", [] { return Bed(true); }},
        {"desk_idle", [] { return Desk(false, 0); }},
        {"desk_in_use_0", [] { return Desk(true, 0); }},
        {"desk_in_use_1", [] { return Desk(true, 1); }},
        {"fridge_closed", [] { return Fridge(false); }},
        {"fridge_open", [] { return Fridge(true); }},
        {"cupboard_closed", [] { return Cupboard(false); }},
        {"cupboard_open", [] { return Cupboard(true); }},
        {"player_idle_0", [] { return Character(0.0f, 0.0f); }},
        {"player_idle_1", [] { return Character(0.0f, 2.0f); }},
        {"player_walk_0", [] { return Character(1.0f, 0.0f); }},
        {"player_walk_1", [] { return Character(0.0f, 1.0f); }},
        {"player_walk_2", [] { return Character(-1.0f, 0.0f); }},
        {"player_walk_3", [] { return Character(0.0f, 1.0f); }},
        {"room_window",
         [] {
             Picture pic(2.5f, 2.5f);
             pic.paint.FillRect(0, 0, pic.w, pic.h, {0.95f, 0.95f, 0.92f, 1});
             pic.paint.VerticalGradient(8, 8, pic.w - 16, pic.h - 16, {0.45f, 0.65f, 0.95f, 1},
                                        {0.85f, 0.92f, 1.0f, 1});
             pic.paint.FillCircle(70, 28, 10, {1, 1, 1, 0.9f});
             pic.paint.FillRect(pic.w * 0.5f - 3, 0, 6, pic.h, {0.95f, 0.95f, 0.92f, 1});
             pic.paint.FillRect(0, pic.h * 0.5f - 3, pic.w, 6, {0.95f, 0.95f, 0.92f, 1});
             return pic.Done();
         }},
        {"room_bulb",
         [] {
             Picture pic(0.8f, 1.6f);
             pic.paint.FillRect(15, 0, 2, 34, Ink);
             pic.paint.FillRect(10, 30, 12, 8, SteelDark);
             pic.paint.FillCircle(16, 48, 12, {1.0f, 0.92f, 0.55f, 1});
             return pic.Done();
         }},
        {"hold_arrow_left", [] { return Arrow(true); }},
        {"hold_arrow_right", [] { return Arrow(false); }},
        {"tutorial_cursor", [] { return TapRing(); }},
    };
    return drawers;
}

} // namespace scenes
