// The flat's pictures: floor, furniture in each of its looks (the character drawn into the bed and the
// desk chair, since its own sprite hides there), the character's frames, the window, the bulbs, the
// hold-button arrows and the tutorial's tap ring. Drawn in design units of 40 a world unit and painted
// at the resolution the room is shown at on the reference screen, so they stay crisp; sizes match the
// colliders of each piece.
#include <cmath>
#include <functional>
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
using engine::Vec2;

namespace {

using Picture = RoomPicture;

// The character's size in every picture it appears in, standing, seated or lying: 141 design pixels
// from shoes to hair, a little shorter than the fridge.
constexpr float K = 0.75f;
// With K at 0.75 this is 16.5 design units. Bed() also uses it to place the sleeper's head and
// start the blanket, so both follow when the head changes size.
constexpr float HeadRadius = 22 * K;

// The head, hair and, awake, an eye looking right; centred at (cx, cy).
void DrawHead(Painter& p, float cx, float cy, bool awake) {
    // The skin goes down first because the hair covers the top of the circle. The hair ends 6 * K
    // above the centre and the eye's top edge is 5 * K above it, so the eye stays clear of the
    // hair.
    p.FillCircle(cx, cy, HeadRadius, palette::Skin);
    p.FillRoundedRect(cx - 24 * K, cy - 26 * K, 46 * K, 20 * K, 10 * K, palette::Hair);
    if (awake)
        p.FillCircle(cx + 11 * K, cy - 2 * K, 3 * K, palette::OutlineInk);
    else
        p.Line({cx - 2 * K, cy + 2 * K}, {cx + 8 * K, cy + 2 * K}, 2.5f * K, palette::OutlineInk);
}

// The character standing, feet on the texture's bottom edge; legPhase swings the legs (-1..1) and
// breath lifts the upper body by a pixel or two.
void DrawStanding(Painter& p, float cx, float bottom, float legPhase, float breath) {
    // Everything is measured up from the shoes: 78 * K to the hip, 62 * K more to the shoulders,
    // 22 * K to the head's centre and 26 * K to the top of the hair. That is 188 * K, or 141 units
    // at rest.
    const float hip = bottom - 78 * K;
    // The two legs take this with opposite signs, at most 10.5 units each way, so phases 1 and -1
    // are the same stride with the legs exchanged.
    const float swing = 14 * K * legPhase;
    p.Line({cx - 6 * K, hip}, {cx - 6 * K + swing, bottom - 8 * K}, 14 * K, palette::Trousers);
    p.Line({cx + 6 * K, hip}, {cx + 6 * K - swing, bottom - 8 * K}, 14 * K, palette::Trousers);
    // Each shoe's middle is 3 * K right of the foot it belongs to, which makes the toes point
    // right. Its x must use the same swing as the leg above, or the two come apart.
    p.FillRoundedRect(cx - 14 * K + swing, bottom - 10 * K, 22 * K, 10 * K, 4 * K, palette::Shoe);
    p.FillRoundedRect(cx - 2 * K - swing, bottom - 10 * K, 22 * K, 10 * K, 4 * K, palette::Shoe);
    // Only what hangs from top rises with breath; hip and shoes stay put. The shirt is 70 * K long
    // and starts 62 * K above the hip, so it overlaps the legs by 8 * K and no gap opens at the
    // waist while breath stays below 8.
    const float top = hip - 62 * K - breath * K;
    p.FillRoundedRect(cx - 22 * K, top, 44 * K, 70 * K, 14 * K, palette::Shirt);
    // The arm swings against the first leg and at 0.6 of its reach. It has the shirt's colour, so
    // at rest it blends in and mostly the hand shows.
    p.Line({cx, top + 12 * K}, {cx + 10 * K - swing * 0.6f, top + 52 * K}, 10 * K, palette::Shirt);
    p.FillCircle(cx + 10 * K - swing * 0.6f, top + 56 * K, 6 * K, palette::Skin);
    DrawHead(p, cx, top - 22 * K, true);
}

// Seated facing right, hips at (hipX, hipY), the hand on the keyboard at handX.
void DrawSeated(Painter& p, float hipX, float hipY, float handX, float handY) {
    // Sideways offsets scale with K, but the drops of 2, 32 and 34 do not. From Desk()'s hipY of
    // 78 the shoe starts at y 110 whatever K is, so a new K changes the leg's reach and not its
    // height.
    p.Line({hipX, hipY}, {hipX + 32 * K, hipY + 2}, 14 * K, palette::Trousers);
    p.Line({hipX + 32 * K, hipY + 2}, {hipX + 34 * K, hipY + 34}, 13 * K, palette::Trousers);
    p.FillRoundedRect(hipX + 30 * K, hipY + 32, 22 * K, 10 * K, 4 * K, palette::Shoe);
    // Body and head repeat the proportions of DrawStanding(), so keep the two in step. The hair
    // ends 110 * K, or 82.5 units, above the hips: for hipY 78 that is y -4.5, above the desk
    // picture's own top.
    const float top = hipY - 62 * K;
    p.FillRoundedRect(hipX - 22 * K, top, 44 * K, 70 * K, 14 * K, palette::Shirt);
    p.Line({hipX, top + 12 * K}, {handX, handY}, 10 * K, palette::Shirt);
    p.FillCircle(handX, handY, 6 * K, palette::Skin);
    DrawHead(p, hipX, top - 22 * K, true);
}

// The picture is 96 by 192 units with the feet on its bottom edge. The hair ends at y 51 and the
// widest stride reaches about 26 units from the middle, so no frame in the table is cut off.
SpritePtr Character(float legPhase, float breath) {
    Picture pic(2.4f, 4.8f);
    DrawStanding(pic.paint, pic.w * 0.5f, pic.h, legPhase, breath);
    return pic.Done();
}

// The picture is 200 by 88 units, painted from back to front. Both looks share the frame, mattress
// and pillow, so the bed does not shift when the character gets in.
SpritePtr Bed(bool sleeping) {
    Picture pic(5.0f, 2.2f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 4, 30, 84, 8, palette::WoodDark);           // headboard
    p.FillRoundedRect(166, 40, 30, 48, 8, palette::WoodDark);        // footboard
    p.FillRoundedRect(20, 44, 160, 24, 6, {0.95f, 0.95f, 0.97f, 1}); // mattress
    p.FillRect(20, 66, 160, 14, palette::Wood);
    p.FillRect(26, 80, 10, 8, palette::WoodDark);
    p.FillRect(164, 80, 10, 8, palette::WoodDark);
    p.FillRoundedRect(34, 30, 40, 20, 9, {1, 1, 1, 1}); // pillow
    if (sleeping) {
        // Lying on the pillow under the blanket, as long as the character stands tall.
        DrawHead(p, 54, 40 - HeadRadius * 0.6f, false);
        // The head spans x 37.5 to 70.5, and the blanket runs on from there for 141 - 33 = 108
        // units to 178.5. The 141 is the standing height written out, so it has to be changed by
        // hand along with K.
        p.FillRoundedRect(54 + HeadRadius, 30, 141 - 2 * HeadRadius, 32, 12, {0.45f, 0.62f, 0.90f, 1});
        p.Text("z", 88, 10, 16, true, {0.35f, 0.40f, 0.60f, 1});
        p.Text("z", 100, 3, 12, true, {0.35f, 0.40f, 0.60f, 1});
    } else {
        // Lies over the foot half of the mattress, leaving the pillow and the head end bare.
        p.FillRoundedRect(92, 40, 82, 24, 10, {0.45f, 0.62f, 0.90f, 1}); // folded blanket
    }
    return pic.Done();
}

// The frame number matters only while the desk is in use, where 0 and 1 make a two-step typing
// animation. The idle desk ignores it.
SpritePtr Desk(bool inUse, int frame) {
    // Headroom for the seated character's hair.
    Picture pic(3.5f, 3.0f, 0.3f);
    // The headroom of 0.3 world units adds 12 design units above y 0. Furniture coordinates still
    // start at the desk's own top, and the seated character's hair at y -4.5 falls inside the
    // extra strip.
    Painter& p = pic.paint;
    p.FillRect(6, 62, 128, 10, palette::Wood); // top
    p.FillRect(12, 72, 8, 48, palette::WoodDark);
    p.FillRect(118, 72, 8, 48, palette::WoodDark);
    p.FillRoundedRect(52, 10, 64, 42, 4, palette::OutlineInk); // monitor
    p.FillRect(58, 16, 52, 30, inUse ? palette::ScreenLit : palette::ScreenDark);
    p.FillRect(80, 52, 8, 10, palette::OutlineInk);
    p.FillRect(64, 58, 40, 4, palette::SteelDark); // keyboard
    if (inUse) {
        // Lines of text on the screen at y 20, 27 and 34. Frame 0 gives widths 42, 30, 42 and
        // frame 1 gives 30, 42, 30, so switching frames looks like text changing.
        for (int i = 0; i < 3; ++i)
            p.FillRect(62, 20.0f + i * 7, (i + frame) % 2 ? 30.0f : 42.0f, 3, {1, 1, 1, 0.8f});
        // The character seated on the chair, facing the screen.
        p.FillRoundedRect(10, 76, 34, 8, 3, palette::WoodDark);
        p.FillRect(14, 84, 5, 36, palette::WoodDark);
        // The whole chair comes before DrawSeated(), otherwise its back would cover the
        // character's shirt.
        p.FillRoundedRect(6, 40, 12, 40, 5, palette::WoodDark); // chair back
        // The hand moves between x 62 and 66 from frame to frame. Its y of 60 is the middle of the
        // keyboard strip, which runs from 58 to 62.
        DrawSeated(p, 30, 78, frame ? 66.0f : 62.0f, 60);
    } else {
        // The empty chair's seat and back stand 8 units further right than in use, closer to the
        // desk.
        p.FillRoundedRect(18, 76, 34, 8, 3, palette::WoodDark);
        p.FillRect(32, 84, 5, 36, palette::WoodDark);
        p.FillRoundedRect(14, 40, 12, 40, 5, palette::WoodDark);
    }
    return pic.Done();
}

// The picture is 88 by 180 units. The closed look returns early; the open one replaces the doors
// with the inside and draws the character in front, feet on the bottom edge.
SpritePtr Fridge(bool open) {
    Picture pic(2.2f, 4.5f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 2, 80, 176, 10, palette::SteelDark);
    if (!open) {
        // Two doors laid on the darker body. The body shows as a thin rim around them and as the
        // 4-unit seam between y 64 and 68.
        p.FillRoundedRect(6, 4, 76, 60, 8, palette::Steel);
        p.FillRoundedRect(6, 68, 76, 108, 8, palette::Steel);
        p.FillRect(68, 30, 5, 24, palette::SteelDark);
        p.FillRect(68, 78, 5, 36, palette::SteelDark);
        return pic.Done();
    }
    p.FillRoundedRect(8, 6, 72, 168, 6, {1.0f, 0.98f, 0.86f, 1}); // lit inside
    // The food below is placed to stand on these shelves: 34 + 18 = 52, 80 + 16 = 96 and 118 + 18
    // = 136. Move a shelf and its item has to move too.
    for (float y : {52.0f, 96.0f, 136.0f})
        p.FillRect(10, y, 68, 3, palette::SteelDark);
    p.FillRoundedRect(16, 34, 14, 18, 3, {0.95f, 0.30f, 0.30f, 1});
    p.FillRoundedRect(50, 80, 20, 16, 3, {0.40f, 0.75f, 0.35f, 1});
    p.FillRoundedRect(20, 118, 22, 18, 3, {1, 1, 1, 1});
    // The character looking in, from behind.
    DrawStanding(p, 44, 180, 0.0f, 0.0f);
    return pic.Done();
}

// Works like Fridge(): 100 by 180 units, an early return for the closed doors, and the character
// painted last over the contents when open.
SpritePtr Cupboard(bool open) {
    Picture pic(2.5f, 4.5f);
    Painter& p = pic.paint;
    p.FillRoundedRect(4, 2, 92, 176, 6, palette::WoodDark);
    if (!open) {
        // The doors leave a 2-unit gap around the middle at x 50, and the knobs sit 6 units either
        // side of it.
        p.FillRect(8, 6, 41, 168, palette::Wood);
        p.FillRect(51, 6, 41, 168, palette::Wood);
        p.FillCircle(44, 90, 3, palette::OutlineInk);
        p.FillCircle(56, 90, 3, palette::OutlineInk);
        return pic.Done();
    }
    p.FillRect(8, 6, 84, 168, {0.30f, 0.20f, 0.13f, 1});
    p.FillRect(10, 30, 80, 4, palette::WoodDark);
    // Clothes hang from the underside of the rail at y 34. They start at x 16, 34, 52 and 70, the
    // last ending at 84, so a fifth would run past the rail's end at 90.
    for (int i = 0; i < 4; ++i) {
        const Color c = i % 2 ? Color{0.85f, 0.35f, 0.40f, 1} : Color{0.35f, 0.65f, 0.55f, 1};
        p.FillRoundedRect(16.0f + i * 18, 34, 14, 46, 4, c);
    }
    p.FillRect(10, 120, 80, 4, palette::WoodDark);
    // Both boxes end at y 120, the top of the lower shelf: 96 + 24 and 100 + 20.
    p.FillRoundedRect(18, 96, 30, 24, 3, {0.80f, 0.65f, 0.45f, 1});
    p.FillRoundedRect(54, 100, 28, 20, 3, {0.70f, 0.55f, 0.38f, 1});
    DrawStanding(p, 50, 180, 0.0f, 0.0f);
    return pic.Done();
}

// The window's twelve views, one per two hours: sky, sun or moon, and the houses across the street.
struct Sky {
    // The gradient's two ends. WindowView() also paints the moon's dark part with top, so a change
    // to a night sky changes that too.
    Color top, bottom;
    Vec2 body; // sun or moon centre, texture pixels
    bool night;
};

// Indexed by slot: 0 to 2 and 10 to 11 are night, 3 to 9 day. The sun climbs from (26, 64) in slot
// 3 to (56, 20) in slot 6 and sinks to (74, 62) in slot 9, in the window picture's 100 by 100
// design units.
constexpr Sky Skies[12] = {
    {{0.04f, 0.06f, 0.16f, 1}, {0.10f, 0.13f, 0.30f, 1}, {28, 26}, true},
    {{0.04f, 0.06f, 0.16f, 1}, {0.10f, 0.13f, 0.30f, 1}, {50, 20}, true},
    {{0.06f, 0.08f, 0.22f, 1}, {0.20f, 0.20f, 0.40f, 1}, {72, 28}, true},
    {{0.35f, 0.45f, 0.75f, 1}, {1.00f, 0.66f, 0.42f, 1}, {26, 64}, false},
    {{0.45f, 0.68f, 0.95f, 1}, {0.88f, 0.93f, 1.00f, 1}, {30, 42}, false},
    {{0.40f, 0.66f, 0.96f, 1}, {0.86f, 0.93f, 1.00f, 1}, {40, 28}, false},
    {{0.30f, 0.58f, 0.96f, 1}, {0.78f, 0.90f, 1.00f, 1}, {56, 20}, false},
    {{0.32f, 0.60f, 0.95f, 1}, {0.82f, 0.91f, 1.00f, 1}, {68, 26}, false},
    {{0.55f, 0.64f, 0.88f, 1}, {1.00f, 0.84f, 0.55f, 1}, {72, 42}, false},
    {{0.42f, 0.34f, 0.62f, 1}, {1.00f, 0.55f, 0.35f, 1}, {74, 62}, false},
    {{0.16f, 0.15f, 0.36f, 1}, {0.46f, 0.36f, 0.56f, 1}, {30, 30}, true},
    {{0.07f, 0.08f, 0.22f, 1}, {0.22f, 0.20f, 0.42f, 1}, {24, 24}, true},
};

// Shared by the open and closed views and painted after them, so it covers the ragged edges of
// what lies behind. The outer bars are 8 units thick, which is why both views start their contents
// at 8.
void WindowFrame(Painter& p, float w, float h) {
    p.FillRect(0, 0, w, 8, palette::PictureFrame);
    p.FillRect(0, h - 8, w, 8, palette::PictureFrame);
    p.FillRect(0, 0, 8, h, palette::PictureFrame);
    p.FillRect(w - 8, 0, 8, h, palette::PictureFrame);
    p.FillRect(w * 0.5f - 3, 0, 6, h, palette::PictureFrame);
    p.FillRect(0, h * 0.5f - 3, w, 6, palette::PictureFrame);
    p.FillRect(-4, h - 6, w + 8, 6, {0.80f, 0.80f, 0.76f, 1}); // sill
}

// Slot has to be 0 to 11, since it indexes Skies without a check. Layers go from far to near: sky,
// stars, moon or sun, houses, their windows, then the frame.
SpritePtr WindowView(int slot) {
    Picture pic(2.5f, 2.5f);
    Painter& p = pic.paint;
    const Sky& sky = Skies[slot];
    p.VerticalGradient(8, 8, pic.w - 16, pic.h - 16, sky.top, sky.bottom);
    if (sky.night) {
        for (Vec2 star : {Vec2{20, 48}, Vec2{62, 14}, Vec2{84, 40}, Vec2{44, 38}, Vec2{76, 58}})
            p.FillCircle(star.x, star.y, 1.2f, {1, 1, 0.9f, 0.9f});
        p.FillCircle(sky.body.x, sky.body.y, 8, {0.96f, 0.95f, 0.85f, 1});
        // A smaller disc in the sky's colour, moved 4 right and 3 up, leaves a sliver at the lower
        // left that is 8 + 5 - 7 = 6 units at its thickest. It is a flat colour on a gradient, so
        // it blends best with the moon near the top.
        p.FillCircle(sky.body.x + 4, sky.body.y - 3, 7, sky.top); // crescent
    } else {
        // The faint halo is 3 units wider than the disc and goes under it.
        p.FillCircle(sky.body.x, sky.body.y, 11, {1.0f, 0.95f, 0.70f, 0.35f});
        p.FillCircle(sky.body.x, sky.body.y, 8, {1.0f, 0.93f, 0.60f, 1});
    }
    const Color house = sky.night ? Color{0.07f, 0.07f, 0.12f, 1} : Color{0.38f, 0.40f, 0.50f, 1};
    // The houses come after the sun so that they hide part of it when it is low, as in slots 3 and
    // 9. All four end at y 92, where the frame begins, and the gap from x 48 to 52 lies behind the
    // middle bar.
    p.FillRect(8, 70, 22, 22, house);
    p.FillRect(30, 62, 18, 30, house);
    p.FillRect(52, 74, 20, 18, house);
    p.FillRect(72, 66, 20, 26, house);
    const Color lit = sky.night ? Color{1.0f, 0.85f, 0.45f, 1} : Color{0.70f, 0.78f, 0.88f, 1};
    // Each point lies inside one of the four houses above, so the two lists have to be changed
    // together.
    for (Vec2 light : {Vec2{14, 76}, Vec2{36, 68}, Vec2{36, 80}, Vec2{58, 80}, Vec2{78, 72}, Vec2{84, 82}})
        p.FillRect(light.x, light.y, 4, 4, lit);
    WindowFrame(p, pic.w, pic.h);
    return pic.Done();
}

SpritePtr WindowClosed() {
    Picture pic(2.5f, 2.5f);
    Painter& p = pic.paint;
    p.FillRect(8, 8, pic.w - 16, pic.h - 16, {0.86f, 0.80f, 0.66f, 1});
    // Slats 5 units high with a 1-unit shadow line, every 7 units from y 10 to 87. The last shadow
    // falls at y 92, under the frame's lower bar.
    for (float y = 10; y < pic.h - 10; y += 7) {
        p.FillRect(8, y, pic.w - 16, 5, {0.93f, 0.88f, 0.75f, 1});
        p.FillRect(8, y + 5, pic.w - 16, 1, {0.70f, 0.64f, 0.52f, 1});
    }
    WindowFrame(p, pic.w, pic.h);
    // Drawn after the frame so that the cord hangs in front of the crossbar.
    p.Line({pic.w - 18, 10}, {pic.w - 18, pic.h - 26}, 1.5f, {0.55f, 0.50f, 0.42f, 1}); // cord
    p.FillCircle(pic.w - 18, pic.h - 24, 3, {0.55f, 0.50f, 0.42f, 1});
    return pic.Done();
}

// The picture is 32 by 64 units. The glow reaches from x 1 to 31 and from y 33 to 63, so it just
// fits; a larger radius would be cut off.
SpritePtr Bulb(bool on) {
    Picture pic(0.8f, 1.6f);
    pic.paint.FillRect(15, 0, 2, 34, palette::OutlineInk);
    pic.paint.FillRect(10, 30, 12, 8, palette::SteelDark);
    if (on) pic.paint.FillCircle(16, 48, 15, {1.0f, 0.92f, 0.55f, 0.35f});
    pic.paint.FillCircle(16, 48, 12, on ? Color{1.0f, 0.92f, 0.55f, 1} : Color{0.72f, 0.74f, 0.78f, 1});
    if (!on) pic.paint.StrokeCircle(16, 48, 12, 1.5f, palette::SteelDark);
    return pic.Done();
}

// The fridge inventory's tiles, 160 pixels square.
SpritePtr Food(const std::function<void(Painter&)>& draw) {
    // Unlike the furniture this does not go through RoomPicture, so there is no 40 units a world
    // unit here: the food is laid out directly on the 160 by 160 texture.
    auto t = std::make_shared<Texture>(160, 160);
    Painter p(*t);
    // No tile, frame or border behind the food: the fridge only shows what is inside, and a framed
    // square would read as a button. A soft shadow under it sets it on the shelf.
    p.FillRoundedRect(30, 136, 100, 14, 7, {0, 0, 0, 0.18f});
    // Runs after the shadow so the food covers it. The painter lives only for this call, so draw
    // must not keep the reference.
    draw(p);
    return Sprite::Create(t);
}

SpritePtr Arrow(bool left) {
    auto t = std::make_shared<Texture>(128, 128);
    Painter p(*t);
    p.FillCircle(64, 64, 60, {0.12f, 0.13f, 0.18f, 0.55f});
    // Mirrors the triangle about x 64: the left arrow has its tip at x 36 and its base at 82, the
    // right one its tip at 92 and its base at 46.
    const float d = left ? -1.0f : 1.0f;
    p.FillTriangle({64 + 28 * d, 64}, {64 - 18 * d, 30}, {64 - 18 * d, 98}, {1, 1, 1, 0.95f});
    return Sprite::Create(t);
}

// The tutorial's pointer: a finger's tap ring with a dot where it lands.
SpritePtr TapRing() {
    auto t = std::make_shared<Texture>(128, 128);
    Painter p(*t);
    // A darker, slightly larger ring under the white one gives it an edge, so it stands out on
    // pale backgrounds as well.
    p.StrokeCircle(64, 64, 54, 10, {0, 0, 0, 0.35f});
    p.StrokeCircle(64, 64, 50, 8, {1, 1, 1, 0.95f});
    p.FillCircle(64, 64, 18, {1, 0.82f, 0.30f, 1});
    return Sprite::Create(t);
}

} // namespace

// The table is built on the first call and the same one is returned from then on. It holds
// functions, so nothing is painted until an entry is called. The walk frames go stride, legs
// together, opposite stride, legs together, with the body raised a little on the two middle steps.
const ArtTable& RoomArt() {
    static const ArtTable drawers = {
        {"room_floor",
         [] {
             // Whole-pixel planks shown pixel-exact: crisp at any size without a picture the room's size.
             Picture pic(34.0f, 2.5f, 0.0f, RoomDesignPpu);
             // Painting at RoomDesignPpu makes one design unit one pixel, so the texture is 1360
             // by 100 and the seams fall on whole pixels.
             pic.texture->smooth = false;
             pic.paint.FillRect(0, 0, pic.w, pic.h, {0.55f, 0.38f, 0.24f, 1});
             // A seam every 80 units, or two world units, gives 17 across the floor.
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
        {"window_slot_0", [] { return WindowView(0); }},
        {"window_slot_1", [] { return WindowView(1); }},
        {"window_slot_2", [] { return WindowView(2); }},
        {"window_slot_3", [] { return WindowView(3); }},
        {"window_slot_4", [] { return WindowView(4); }},
        {"window_slot_5", [] { return WindowView(5); }},
        {"window_slot_6", [] { return WindowView(6); }},
        {"window_slot_7", [] { return WindowView(7); }},
        {"window_slot_8", [] { return WindowView(8); }},
        {"window_slot_9", [] { return WindowView(9); }},
        {"window_slot_10", [] { return WindowView(10); }},
        {"window_slot_11", [] { return WindowView(11); }},
        {"window_closed", [] { return WindowClosed(); }},
        {"room_bulb", [] { return Bulb(true); }},
        {"room_bulb_off", [] { return Bulb(false); }},
        {"food_milk",
         [] {
             return Food([](Painter& p) {
                 p.FillRoundedRect(52, 50, 56, 88, 8, {1, 1, 1, 1});
                 p.FillTriangle({52, 52}, {108, 52}, {80, 24}, {0.78f, 0.84f, 0.94f, 1});
                 p.FillRect(52, 78, 56, 30, {0.35f, 0.60f, 0.90f, 1});
                 // Comes last so that the outline also runs over the ends of the blue band.
                 p.StrokeRoundedRect(52, 50, 56, 88, 8, 2, {0.70f, 0.74f, 0.80f, 1});
             });
         }},
        {"food_apples",
         [] {
             return Food([](Painter& p) {
                 // Each apple is finished before the next begins. The upper one is last and
                 // overlaps the two below, which makes a pile.
                 for (Vec2 c : {Vec2{58, 96}, Vec2{102, 96}, Vec2{80, 64}}) {
                     p.FillCircle(c.x, c.y, 24, {0.88f, 0.22f, 0.24f, 1});
                     p.Line({c.x, c.y - 22}, {c.x + 3, c.y - 34}, 4, palette::WoodDark);
                     p.FillCircle(c.x - 8, c.y - 8, 5, {1, 1, 1, 0.45f});
                 }
             });
         }},
        {"food_pizza",
         [] {
             return Food([](Painter& p) {
                 p.FillTriangle({36, 48}, {124, 48}, {80, 136}, {0.98f, 0.80f, 0.40f, 1});
                 // Covers the slice's straight upper edge at y 48.
                 p.FillRoundedRect(32, 38, 96, 16, 8, {0.80f, 0.55f, 0.28f, 1});
                 for (Vec2 c : {Vec2{64, 66}, Vec2{94, 70}, Vec2{80, 96}})
                     p.FillCircle(c.x, c.y, 8, {0.82f, 0.22f, 0.20f, 1});
             });
         }},
        {"food_juice",
         [] {
             return Food([](Painter& p) {
                 p.FillRoundedRect(50, 40, 60, 100, 10, {1.0f, 0.62f, 0.15f, 1});
                 p.FillRect(50, 70, 60, 36, {1, 1, 1, 1});
                 p.FillCircle(80, 88, 12, {1.0f, 0.62f, 0.15f, 1});
                 p.Line({96, 40}, {104, 16}, 6, {0.30f, 0.65f, 0.40f, 1}); // straw
             });
         }},
        {"hold_arrow_left", [] { return Arrow(true); }},
        {"hold_arrow_right", [] { return Arrow(false); }},
        {"tutorial_cursor", [] { return TapRing(); }},
    };
    return drawers;
}

} // namespace scenes
