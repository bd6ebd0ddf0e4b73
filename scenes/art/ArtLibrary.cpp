/*
 * Paints pictures in code and hands them out by name as sprites. Tables map a name to a function
 * that draws it; CoreArt holds the shared shapes, and AllArtTables lists it together with the
 * other tables. ArtLibrary::Get looks in its cache first, then searches the tables in that order,
 * runs the function and keeps the sprite, so a picture is painted at most once per run. An unknown
 * name gives a checkered placeholder and a logged error instead of null.
 */
#include "scenes/art/ArtLibrary.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/io/Log.h"
#include "scenes/art/ArtTables.h"
#include "scenes/art/Painter.h"
#include "scenes/art/Palette.h"

namespace scenes {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture;
using engine::Vec2;

namespace {

using Drawer = ArtDrawer;

} // namespace

// One border width serves all four sides. For a sliced picture it must be at least the corner
// radius, or the corners would stretch: "panel" has a radius of 18 and a border of 24.
SpritePtr ArtSprite(std::shared_ptr<Texture> t, float border, Vec2 pivot) {
    SpritePtr s = Sprite::Create(std::move(t), {}, pivot);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

// Filled on the first call and kept for the whole run, so pointers to its entries stay valid.
// Filling it paints nothing, since each entry is a function that runs when its picture is wanted.
const ArtTable& CoreArt() {
    static const ArtTable drawers = {
        {"white",
         [] {
             auto t = std::make_shared<Texture>(4, 4, palette::White);
             return ArtSprite(t);
         }},
        {"panel",
         [] {
             auto t = std::make_shared<Texture>(64, 64);
             Painter(*t).FillRoundedRect(0, 0, 64, 64, 18, palette::White);
             return ArtSprite(t, 24);
         }},
        {"button",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.FillRoundedRect(0, 4, 96, 92, 26, {0, 0, 0, 0.35f});
             // Painted over the shadow: the shadow reaches from 4 to 96 and the face from 0 to 90,
             // so a 6-pixel strip shows below. The white face takes on the colour of the Image
             // that uses it.
             p.FillRoundedRect(0, 0, 96, 90, 26, palette::White);
             // The border covers the radius of 26 and leaves 96 - 72 = 24 pixels in the middle to
             // stretch.
             return ArtSprite(t, 36);
         }},
        {"title_background",
         [] {
             auto t = std::make_shared<Texture>(8, 256);
             // The colour changes only from top to bottom, so 8 pixels of width are enough however
             // wide it is shown.
             Painter(*t).VerticalGradient(0, 0, 8, 256, {0.16f, 0.20f, 0.42f, 1}, {0.48f, 0.26f, 0.52f, 1});
             return ArtSprite(t);
         }},
        {"circle",
         [] {
             auto t = std::make_shared<Texture>(128, 128);
             Painter(*t).FillCircle(64, 64, 62, palette::White);
             return ArtSprite(t);
         }},
        {"notification_dot",
         [] {
             auto t = std::make_shared<Texture>(48, 48);
             Painter p(*t);
             p.FillCircle(24, 24, 22, palette::White);
             // Drawn second and smaller, which leaves a white ring 22 - 18 = 4 pixels wide.
             p.FillCircle(24, 24, 18, palette::Red);
             return ArtSprite(t);
         }},
        {"gear",
         [] {
             auto t = std::make_shared<Texture>(128, 128);
             Painter p(*t);
             for (int i = 0; i < 8; ++i) {
                 // Steps of an eighth turn: i = 1 gives 45 degrees and a tooth from about (85, 85)
                 // to (104, 104).
                 const float a = i * 3.14159265f / 4.0f;
                 // Teeth start at radius 30, inside the disc of 42 so that no gap shows, and
                 // outside the hole of 17.
                 p.Line({64 + std::cos(a) * 30, 64 + std::sin(a) * 30},
                        {64 + std::cos(a) * 56, 64 + std::sin(a) * 56}, 20, palette::White);
             }
             p.FillCircle(64, 64, 42, palette::White);
             // Painting clear over opaque blends to opaque, so the hole is cut out pixel by pixel.
             for (int y = 0; y < 128; ++y)
                 for (int x = 0; x < 128; ++x)
                     if ((Vec2{x + 0.5f, y + 0.5f} - Vec2{64, 64}).Magnitude() < 17) t->SetPixel(x, y, {});
             // SetPixel writes past the Painter, so the texture has to be told that it changed;
             // Missing does the same.
             t->MarkChanged();
             return ArtSprite(t);
         }},
        {"envelope",
         [] {
             auto t = std::make_shared<Texture>(128, 96);
             Painter p(*t);
             p.FillRoundedRect(4, 8, 120, 80, 10, palette::White);
             p.Line({12, 18}, {64, 56}, 7, palette::DarkInk);
             p.Line({116, 18}, {64, 56}, 7, palette::DarkInk);
             return ArtSprite(t);
         }},
        {"coin_dc",
         [] {
             auto t = std::make_shared<Texture>(128, 128);
             Painter p(*t);
             p.FillCircle(64, 64, 62, palette::CoinGoldDark);
             p.FillCircle(64, 64, 54, palette::CoinGold);
             p.StrokeCircle(64, 64, 46, 3, palette::CoinGoldDark);
             p.Text("\u00D0", 64, 64, 64, true, palette::CoinGoldDark);
             return ArtSprite(t);
         }},
        {"close_x",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.Line({22, 22}, {74, 74}, 14, palette::White);
             p.Line({74, 22}, {22, 74}, 14, palette::White);
             return ArtSprite(t);
         }},
        {"arrow_left",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter(*t).FillTriangle({20, 48}, {72, 14}, {72, 82}, palette::White);
             return ArtSprite(t);
         }},
        {"arrow_right",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter(*t).FillTriangle({76, 48}, {24, 14}, {24, 82}, palette::White);
             return ArtSprite(t);
         }},
        {"check",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.Line({18, 50}, {40, 72}, 14, palette::Green);
             p.Line({40, 72}, {80, 24}, 14, palette::Green);
             return ArtSprite(t);
         }},
        {"bulb_on",
         [] {
             auto t = std::make_shared<Texture>(64, 128);
             Painter p(*t);
             p.Line({32, 0}, {32, 52}, 3, palette::DarkInk);
             p.FillRect(24, 50, 16, 14, {0.55f, 0.55f, 0.6f, 1});
             p.FillCircle(32, 84, 30, {1.0f, 0.93f, 0.55f, 0.35f});
             p.FillCircle(32, 84, 22, {1.0f, 0.95f, 0.65f, 1});
             // The pivot is the top end of the wire, where the bulb hangs. "bulb_off" has the same
             // size, wire, glass and pivot, so swapping the two moves nothing.
             return ArtSprite(t, 0, {0.5f, 1.0f});
         }},
        {"bulb_off",
         [] {
             auto t = std::make_shared<Texture>(64, 128);
             Painter p(*t);
             p.Line({32, 0}, {32, 52}, 3, palette::DarkInk);
             p.FillRect(24, 50, 16, 14, {0.55f, 0.55f, 0.6f, 1});
             p.FillCircle(32, 84, 22, {0.78f, 0.78f, 0.74f, 1});
             return ArtSprite(t, 0, {0.5f, 1.0f});
         }},
        {"room_background",
         [] {
             // 34 x 10 world units at 20 pixels a unit: only whole-pixel rectangles, shown pixel-exact, so
             // they stay crisp at any size without a picture the size of the room.
             constexpr float Painted = 20.0f;
             auto t =
                 std::make_shared<Texture>(static_cast<int>(34 * Painted), static_cast<int>(10 * Painted));
             t->smooth = false;
             Painter p(*t);
             p.FillRect(0, 0, 680, 200, {0.80f, 0.74f, 0.62f, 1});
             for (int x = 0; x < 680; x += 40)
                 p.FillRect(static_cast<float>(x), 0, 16, 176, {0.76f, 0.69f, 0.57f, 1});
             // Must come after the stripes: they run down to 176 and this band starts at 172,
             // hiding their lower ends.
             p.FillRect(0, 172, 680, 8, {0.45f, 0.32f, 0.22f, 1});
             p.FillRect(0, 180, 680, 20, {0.56f, 0.40f, 0.26f, 1});
             // Calls Sprite::Create directly to pass the 20 pixels per unit, which ArtSprite has
             // no parameter for.
             return Sprite::Create(t, {}, {0.5f, 0.5f}, Painted);
         }},
    };
    return drawers;
}

// The order matters for a name found in two tables: the earlier table wins in Get, and Names lists
// the name twice.
std::vector<const ArtTable*> AllArtTables() {
    return {&CoreArt(), &VidnookArt(),  &WalletArt(),  &TitleArt(), &RoomArt(),
            &LiveArt(), &ComputerArt(), &OverlayArt(), &SideArt(),  &ShopArt()};
}

namespace {

// The pointer leads into the table itself, and null means that no table has the name.
const ArtDrawer* FindDrawer(const std::string& name) {
    for (const ArtTable* table : AllArtTables()) {
        auto it = table->find(name);
        if (it != table->end()) return &it->second;
    }
    return nullptr;
}

// Squares of 4 pixels: (0, 0) is black, (4, 0) magenta and (4, 4) black again.
SpritePtr Missing(const std::string& name) {
    auto t = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            t->SetPixel(
                x, y, ((x / 4 + y / 4) % 2) ? engine::Rgba8{255, 0, 255, 255} : engine::Rgba8{0, 0, 0, 255});
    // Keeps the edges of the squares sharp when the small picture is enlarged.
    t->smooth = false;
    t->MarkChanged();
    engine::Log::Error("[Art] No picture named '" + name + "'");
    return ArtSprite(t);
}

} // namespace

// Callers that ask for the same name share one sprite, so changing it changes it for all of them.
SpritePtr ArtLibrary::Get(const std::string& name) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const ArtDrawer* d = FindDrawer(name);
    SpritePtr s = d ? (*d)() : Missing(name);
    s->name = name;
    // Placeholders are kept as well, so a missing name is logged once and not on each request.
    cache[name] = s;
    return s;
}

// Asks the tables and not the cache: it paints nothing, and a name that Get answered with a
// placeholder still counts as absent.
bool ArtLibrary::Has(const std::string& name) {
    return FindDrawer(name) != nullptr;
}

std::vector<std::string> ArtLibrary::Names() {
    std::vector<std::string> out;
    for (const ArtTable* table : AllArtTables()) {
        for (const auto& [name, fn] : *table)
            out.push_back(name);
    }
    return out;
}

} // namespace scenes
