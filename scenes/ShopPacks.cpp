/*
 * Builds the page of currency packs from a single table. Each row of Looks holds a pack's key,
 * title and place, along with pointers to the IAPManager members that belong to it. The builder
 * adds the manager to the page first, then walks the table, storing each price label in the
 * manager and tying each Buy button to that row's purchase method.
 */
#include "scenes/ShopPacks.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Monetization/IAPManager.h"
#include "scenes/ShopUi.h"
#include "scenes/art/Palette.h"

namespace scenes {

using namespace engine;
using namespace shopui;

namespace {

constexpr Vec2 PackCardSize{380, 340};

struct PackLook {
    const char* key; // object names: "Pack" + key + "Price", "Pack" + key + "BuyButton"
    const char* title;
    Vec2 position;
    // Pointers to members let one loop wire up every pack: this picks the method the button runs,
    // and priceLabel the handle that receives the label.
    void (IAPManager::*buy)();
    Handle<Label> IAPManager::*priceLabel;
};

// Three on top, two below, centred on the page.
const PackLook Looks[] = {
    {"5k", "5000 DC", {-420, 140}, &IAPManager::Buy5000DC, &IAPManager::priceText5000DC},
    {"18k", "18000 DC", {0, 140}, &IAPManager::Buy18000DC, &IAPManager::priceText18000DC},
    {"40k", "40000 DC", {420, 140}, &IAPManager::Buy40000DC, &IAPManager::priceText40000DC},
    {"100k", "100000 DC", {-210, -215}, &IAPManager::Buy100000DC, &IAPManager::priceText100000DC},
    {"230k", "230000 DC", {210, -215}, &IAPManager::Buy230000DC, &IAPManager::priceText230000DC},
};

} // namespace

IAPManager* BuildCurrencyPacksPage(World& w, SceneObject* pageArea) {
    SceneObject* page = w.CreateObject(CurrencyPacksPageName, pageArea);
    page->GetOrAddComponent<RectTransform>()->Stretch();
    page->AddComponent<CanvasGroup>();
    auto* iap = page->AddComponent<IAPManager>();
    // Counts up from 1 in table order, so the rows take shop_coins_1 to shop_coins_5; reordering
    // Looks also changes which picture a pack gets.
    int stacks = 1;
    for (const PackLook& look : Looks) {
        const std::string key = look.key;
        SceneObject* card = &Card(w, page, "Pack" + key + "Card", look.position, PackCardSize)->Owner();
        FittedPicture(w, card, "Coins", "shop_coins_" + std::to_string(stacks++), {0.5f, 1}, {0, -18},
                      {160, 100});
        Text(w, card, "Title", look.title, 44, {0.5f, 1}, {0, -122}, {340, 52});
        iap->*look.priceLabel = Text(w, card, "Pack" + key + "Price", "--", 40, {0.5f, 1}, {0, -174},
                                     {340, 46}, palette::ShopMuted);
        Button* buy = MakeButton(w, card, "Pack" + key + "BuyButton", "Buy", {0.5f, 0}, {0, 20}, {260, 74},
                                 palette::Amber);
        // The click runs long after this loop has ended, so the lambda keeps its own copies of the
        // method pointer and of iap.
        auto entry = look.buy;
        buy->onClick.AddBinding(iap, [iap, entry] { (iap->*entry)(); });
    }
    return iap;
}

} // namespace scenes
