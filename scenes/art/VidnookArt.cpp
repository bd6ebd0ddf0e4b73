// The video platform app's pictures: cards, stream and statistic icons, bars, lock, tabs.
#include <cmath>
#include <memory>

#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

using engine::Color;
using engine::Texture;

namespace {

// One rounded shape of one colour, framed.
engine::SpritePtr RoundedFrame(int width, int height, float radius, Color c, float border) {
    auto t = std::make_shared<Texture>(width, height);
    Painter(*t).FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius, c);
    // The callers pass a border no smaller than the radius, so the curved corners stay in the
    // unstretched part. vid_pill has radius 28 and border 30 on 64 pixels, which leaves a middle
    // of 64 - 60 = 4 to stretch.
    return ArtSprite(t, border);
}
// A rounded panel with an edge of its own colour, 9-sliced.
engine::SpritePtr EdgedPanel(Color edge, Color fill, float radius, float edgeWidth, float border) {
    auto t = std::make_shared<Texture>(64, 64);
    Painter p(*t);
    p.FillRoundedRect(0, 0, 64, 64, radius, edge);
    // The inner radius shrinks by the edge width, so both corner arcs share a centre and the edge
    // keeps its thickness round the bend. The card's 20 and 2 give a 60-pixel face at (2, 2) with
    // radius 18. The face must be painted second, since the edge is a full shape and not an
    // outline.
    p.FillRoundedRect(edgeWidth, edgeWidth, 64 - 2 * edgeWidth, 64 - 2 * edgeWidth, radius - edgeWidth, fill);
    return ArtSprite(t, border);
}
engine::SpritePtr Icon(std::shared_ptr<Texture> t) {
    return engine::Sprite::Create(std::move(t), {}, {0.5f, 0.5f});
}

// A rounded badge in the stream's or statistic's colour; the glyph is painted over it in white.
std::shared_ptr<Texture> Badge(Color c) {
    // The 120-pixel square starts at 4, which leaves 4 clear pixels on each side. The texture is
    // handed back unwrapped so that the caller can go on painting on it before making a sprite.
    auto t = std::make_shared<Texture>(128, 128);
    Painter(*t).FillRoundedRect(4, 4, 120, 120, 30, c);
    return t;
}

// Anti-aliased fill of any shape given as a signed distance in pixels (negative inside).
template <class Sdf> void FillShape(Texture& t, Color c, Sdf sdf) {
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            // The distance is taken at the pixel's centre, hence the + 0.5. At -0.5 or less the
            // pixel is fully covered, on the outline (0) it is half covered, and from +0.5
            // outwards it is left alone.
            const float coverage = std::fmin(1.0f, std::fmax(0.0f, 0.5f - sdf(x + 0.5f, y + 0.5f)));
            if (coverage > 0.0f) t.BlendPixel(x, y, c, coverage);
        }
    t.MarkChanged();
}

float Circle(float x, float y, float cx, float cy, float r) {
    // Negative inside and zero on the rim, the sign FillShape expects.
    return std::hypot(x - cx, y - cy) - r;
}

} // namespace

// The table holds functions and not pictures: building it on the first call paints nothing, and
// each entry makes a new texture whenever it is called. The reference stays valid because the
// table is static.
const ArtTable& VidnookArt() {
    static const ArtTable drawers = {
        {"vid_card", [] { return EdgedPanel(palette::CardEdge, palette::CardFace, 20, 2, 24); }},
        {"vid_info_panel",
         [] {
             auto t = std::make_shared<Texture>(64, 64);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 64, 64, 18, {0.55f, 0.55f, 0.72f, 1});
             // EdgedPanel would round this inner face by 18 - 3 = 15, whereas here it is 16.
             p.FillRoundedRect(3, 3, 58, 58, 16, {0.09f, 0.09f, 0.14f, 1});
             return ArtSprite(t, 24);
         }},
        {"vid_pill", [] { return RoundedFrame(64, 64, 28, palette::White, 30); }},
        // The payout page's link button: grey while no wallet is linked, teal once one is.
        {"vid_wallet_unlinked",
         [] {
             return EdgedPanel({0.44f, 0.44f, 0.52f, 1}, {0.30f, 0.30f, 0.37f, 1}, 22, 3, 26);
         }},
        {"vid_wallet_linked",
         [] {
             // Radius, edge width and border equal those of the unlinked button, so changing state
             // changes colours and not the shape.
             return EdgedPanel({0.36f, 0.86f, 0.80f, 1}, {0.07f, 0.33f, 0.35f, 1}, 22, 3, 26);
         }},
        {"vid_bar_track",
         [] {
             // Radius 16 is half the height of 32, so the ends are full half circles.
             return RoundedFrame(64, 32, 16, {0.09f, 0.08f, 0.13f, 1}, 16);
         }},
        {"vid_bar_fill",
         [] {
             // Sliced: the filled part is a pill of its own length, rounded at both ends at any fill.
             auto t = std::make_shared<Texture>(48, 26);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 48, 26, 13, {0.82f, 0.82f, 0.82f, 1});
             // A lighter strip over the upper half. The fill is painted in greys and white, so
             // multiplying it by a colour tints it and keeps the strip visible.
             p.FillRoundedRect(2, 1, 44, 11, 5.5f, palette::White);
             return ArtSprite(t, 12);
         }},
        {"vid_round_button",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.FillCircle(48, 48, 46, palette::White);
             p.StrokeCircle(48, 48, 40, 3, {0.8f, 0.8f, 0.8f, 1});
             return Icon(t);
         }},
        {"vid_lock",
         [] {
             auto t = std::make_shared<Texture>(96, 112);
             Painter p(*t);
             const Color metal{0.78f, 0.77f, 0.84f, 1};
             p.StrokeCircle(48, 42, 24, 10, metal);
             // The body starts at y 48 and is painted after the ring centred at y 42, so it hides
             // the ring's lower part and leaves the arch of the shackle.
             p.FillRoundedRect(14, 48, 68, 58, 12, metal);
             p.FillCircle(48, 70, 8, palette::CardFace);
             p.FillRect(45, 72, 6, 18, palette::CardFace);
             return Icon(t);
         }},
        {"vid_icon_ads",
         [] {
             auto t = Badge({0.92f, 0.30f, 0.32f, 1});
             Painter p(*t);
             p.StrokeRoundedRect(26, 34, 76, 56, 10, 6, palette::White);
             p.FillTriangle({56, 48}, {56, 76}, {78, 62}, palette::White);
             return Icon(t);
         }},
        {"vid_icon_affiliate",
         [] {
             auto t = Badge({0.28f, 0.58f, 0.95f, 1});
             Painter p(*t);
             // Two chain links across the badge.
             p.StrokeRoundedRect(20, 46, 52, 36, 18, 9, palette::White);
             // The first link spans x 20 to 72 and this one 56 to 108, so they overlap by 16
             // pixels and the pair is centred on x 64.
             p.StrokeRoundedRect(56, 46, 52, 36, 18, 9, palette::White);
             return Icon(t);
         }},
        {"vid_icon_sponsor",
         [] {
             auto t = Badge({0.96f, 0.68f, 0.18f, 1});
             // A five-pointed star.
             FillShape(*t, palette::White, [](float x, float y) {
                 // The centre sits 3 pixels below the badge's own. With tips 42 pixels out, the
                 // star reaches from y 25 to about y 101, which is nearly even about 64.
                 const float cx = 64, cy = 67;
                 // The quarter turn makes angle 0 point straight up, as y grows downwards, so one
                 // tip is at the top.
                 const float a = std::atan2(y - cy, x - cx) + 3.14159265f / 2;
                 const float sector = 2 * 3.14159265f / 5;
                 // Adding a sector between the two fmod calls brings negative angles into 0 to one
                 // sector. f is then 1 at a sector's borders and 0 in its middle: straight up
                 // gives 1, a tip of radius 42, and 36 degrees on gives 0, a notch of radius 20.
                 const float f =
                     std::fabs(std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2) / (sector / 2);
                 const float radius = 20 + 22 * f;
                 return std::hypot(x - cx, y - cy) - radius;
             });
             return Icon(t);
         }},
        {"vid_icon_merch",
         [] {
             auto t = Badge({0.30f, 0.74f, 0.46f, 1});
             Painter p(*t);
             // A T-shirt: body, sleeves, and the neck cut out in the badge's colour.
             p.FillRoundedRect(42, 38, 44, 58, 6, palette::White);
             p.FillTriangle({42, 38}, {22, 56}, {34, 68}, palette::White);
             // Each sleeve is a four-cornered shape made of two triangles that share the edge from
             // (42, 38) to (34, 68). The right sleeve mirrors it about x 64, so a changed corner x
             // needs 128 - x on the other side.
             p.FillTriangle({42, 38}, {34, 68}, {46, 58}, palette::White);
             p.FillTriangle({86, 38}, {106, 56}, {94, 68}, palette::White);
             p.FillTriangle({86, 38}, {94, 68}, {82, 58}, palette::White);
             // Painted last, as it has to cut into the white body: the circle reaches y 46 and the
             // body starts at y 38, so the neckline is 8 pixels deep.
             p.FillCircle(64, 36, 10, {0.30f, 0.74f, 0.46f, 1});
             return Icon(t);
         }},
        {"vid_icon_views",
         [] {
             auto t = Badge({0.55f, 0.40f, 0.92f, 1});
             // An eye: the lens where two large circles overlap, then the iris.
             FillShape(*t, palette::White, [](float x, float y) {
                 // The larger of two distances is negative only inside both circles. They overlap
                 // from y 48 (98 - 50) to y 80 (30 + 50), just enough for the iris of radius 15
                 // around y 64.
                 return std::fmax(Circle(x, y, 64, 30, 50), Circle(x, y, 64, 98, 50));
             });
             Painter p(*t);
             p.FillCircle(64, 64, 15, {0.55f, 0.40f, 0.92f, 1});
             p.FillCircle(64, 64, 7, palette::White);
             return Icon(t);
         }},
        {"vid_icon_subs",
         [] {
             auto t = Badge({0.92f, 0.36f, 0.58f, 1});
             Painter p(*t);
             p.FillCircle(64, 48, 18, palette::White);
             p.FillRoundedRect(32, 72, 64, 36, 18, palette::White);
             return Icon(t);
         }},
        {"vid_icon_videos",
         [] {
             auto t = Badge({0.22f, 0.70f, 0.78f, 1});
             Painter p(*t);
             p.FillRoundedRect(24, 32, 80, 64, 8, palette::White);
             for (int i = 0; i < 5; ++i) {
                 // The five holes start at x 30, 45, 60, 75 and 90, so the last ends at 98. That
                 // leaves 6 pixels to each end of the white frame, which spans 24 to 104.
                 p.FillRect(30.0f + i * 15, 37, 8, 8, {0.22f, 0.70f, 0.78f, 1});
                 p.FillRect(30.0f + i * 15, 83, 8, 8, {0.22f, 0.70f, 0.78f, 1});
             }
             p.FillTriangle({56, 52}, {56, 76}, {76, 64}, {0.22f, 0.70f, 0.78f, 1});
             return Icon(t);
         }},
        {"vid_icon_earnings",
         [] {
             auto t = Badge({0.95f, 0.72f, 0.20f, 1});
             Painter p(*t);
             p.FillCircle(64, 64, 36, palette::White);
             // This ring lies inside the white disc of radius 36, so a white band remains outside
             // it as the coin's rim.
             p.StrokeCircle(64, 64, 28, 3, {0.95f, 0.72f, 0.20f, 1});
             p.Text("\u00D0", 64, 64, 40, true, {0.78f, 0.52f, 0.08f, 1});
             return Icon(t);
         }},
    };
    return drawers;
}

} // namespace scenes
