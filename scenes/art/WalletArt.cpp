// The wallet app's pictures: its balance card, its logo and the selection mark of the wallet list.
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

} // namespace

const ArtTable& WalletArt() {
    static const ArtTable drawers = {
        // A two-tone bank card with a chip; the chip and the lower band lie inside the fixed borders, so
        // only the plain middle stretches.
        {"walloo_card",
         [] {
             auto t = std::make_shared<Texture>(256, 160);
             Painter p(*t);
             p.FillRoundedRect(0, 0, 256, 160, 28, palette::WalletTealDeep);
             p.FillRoundedRect(0, 0, 256, 118, 28, palette::WalletTeal);
             p.FillRect(0, 90, 256, 28, palette::WalletTeal);
             p.FillRoundedRect(22, 20, 36, 28, 6, palette::CoinGold);
             return ArtSprite(t, 64);
         }},
        // The app's mark: a wallet with a clasp.
        {"walloo_logo",
         [] {
             auto t = std::make_shared<Texture>(128, 128);
             Painter p(*t);
             p.FillRoundedRect(10, 26, 108, 84, 18, palette::WalletTeal);
             p.FillRoundedRect(10, 18, 90, 24, 10, palette::WalletTealDeep);
             p.FillRoundedRect(70, 52, 52, 32, 12, palette::WalletTealDeep);
             p.FillCircle(88, 68, 7, palette::CoinGold);
             return Sprite::Create(t);
         }},
        // The wallet list's selection mark: a filled ring with a tick.
        {"walloo_selected",
         [] {
             auto t = std::make_shared<Texture>(96, 96);
             Painter p(*t);
             p.FillCircle(48, 48, 44, palette::WalletTeal);
             p.Line({26, 50}, {42, 66}, 10, palette::White);
             p.Line({42, 66}, {72, 32}, 10, palette::White);
             return Sprite::Create(t);
         }},
    };
    return drawers;
}

} // namespace scenes
