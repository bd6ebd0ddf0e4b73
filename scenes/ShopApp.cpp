/*
 * Lays out the shop window from a fixed catalogue and fills in the components that run it.
 * BuildShopApp makes one page and one tab for each section, and BuildCard turns each offer into a
 * card and a ShopItem holding its price, its widgets and the room objects it switches on. Shopping
 * receives the items and PanelManager the tabs, so buying and page switching happen there, not
 * here. The room objects must be built first, because the cards look them up by name. The currency
 * packs page comes last and has a tab but no section in Shopping.
 */
#include "scenes/ShopApp.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Monetization/IAPManager.h"
#include "game/PC/PanelManager.h"
#include "game/PC/ShopApp/Shopping.h"
#include "scenes/RoomShopItems.h"
#include "scenes/ShopPacks.h"
#include "scenes/ShopUi.h"
#include "scenes/VolumeRow.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

using namespace engine;
using namespace shopui;

namespace {

// Used twice: as the bar's width and as the left inset of the page area, so the two always meet.
constexpr float TabBarWidth = 180.0f;
// Leaves 8 on either side within the bar's 180.
constexpr Vec2 TabSize{164, 72};
constexpr Vec2 CardSize{400, 680};
constexpr float CardGap = 24.0f;
// The offer and the owned notice share this height at the bottom of the card, so one can take the
// other's place. Of the card's 680, 350 remain above for the picture and the name.
constexpr float OfferHeight = 330.0f;

// One thing for sale. An ads count of 0 means it can only be bought with DC; anything higher adds
// the watch button and the progress bar.
struct Offer {
    const char* key; // object names: key + "Card", key + "BuyButton", ...
    const char* caption;
    int price;
    int ads;
    const char* art;
    std::vector<const char*> roomObjects; // several: itemsToEnable; one: itemToEnable
};

// The name does several jobs: it is the section's name in Shopping, the page's and tab's object
// name, the tab's caption and the panel name.
struct Section {
    const char* name;
    std::vector<Offer> offers;
};

// Items are saved by their index in the section: only ever append.
const std::vector<Section>& Catalogue() {
    // Built on the first call and kept, so the returned reference and the text pointers in it stay
    // valid.
    static const std::vector<Section> sections = {
        {DecorSection,
         {{"Plant", "Plant", 1500, 3, "shop_plant", {"ShopPlant"}},
          {"Poster", "Poster", 3000, 5, "shop_poster", {"ShopPoster"}},
          {"Rug", "Rug", 4000, 0, "shop_rug", {"ShopRug"}}}},
        {LightsSection,
         {{"FairyLights",
           "Fairy lights",
           6000,
           8,
           "shop_fairy_lights",
           {"ShopFairyLight1", "ShopFairyLight2", "ShopFairyLight3"}},
          {"NeonSign", "Neon sign", 12000, 0, "shop_neon_sign", {"ShopNeonSign"}}}},
        {ComfortSection,
         {{"Armchair", "Armchair", 25000, 0, "shop_armchair", {"ShopArmchair"}},
          {"Bookshelf", "Bookshelf", 18000, 0, "shop_bookshelf", {"ShopBookshelf"}}}},
    };
    return sections;
}

// Counts whole ads, so the bar moves in full steps.
Slider* ProgressBar(World& w, SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    Slider* slider = MakeBarSlider(w, name.c_str(), parent, anchor, position, size, palette::AdFace, false);
    slider->wholeNumbers = true;
    return slider;
}

// Returns the finished item by value; the widgets it refers to belong to the card under the page.
ShopItem BuildCard(World& w, SceneObject* page, const Offer& offer, Vec2 position,
                   const ShopRoomObjects& room) {
    const std::string key = offer.key;
    ShopItem item;
    item.price = offer.price;
    item.requiredAdsToUnlock = offer.ads;
    SceneObject* card = &Card(w, page, key + "Card", position, CardSize)->Owner();
    FittedPicture(w, card, "Picture", offer.art, {0.5f, 1}, {0, -32}, {320, 150});
    // The gap between the name and the buy button is where "Not enough DC" floats up.
    Text(w, card, "Name", offer.caption, 46, {0.5f, 1}, {0, -194}, {360, 60});

    // The offer holds the buy button and, for items that ads unlock, the watch button and the progress.
    SceneObject* panel = w.CreateObject(key + "Offer", card);
    // Anchored along the card's whole bottom edge, so a width of 0 in sizeDelta means the card's
    // full width, and the pivot at the bottom makes the height of 330 grow upwards.
    auto* rect = panel->GetOrAddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {0, OfferHeight};
    item.itemPanel = panel;
    // Pinned by its bottom edge, so the refusal placed like it can start above it.
    item.buyButton = MakeButton(w, panel, key + "BuyButton", Format("{0} Ð", {offer.price}), {0.5f, 0},
                                {0, OfferHeight - 16 - 90}, {320, 90}, palette::Amber);
    // Takes the line where an ad offer shows "or unlock with ads"; each offer gets exactly one of
    // the two.
    if (offer.ads == 0)
        Text(w, panel, "Note", "DC only", 30, {0.5f, 1}, {0, -116}, {360, 40}, palette::ShopMuted, false);
    // For offers without ads the item's watch button, slider and progress text stay unset.
    if (offer.ads > 0) {
        Text(w, panel, "Or", "or unlock with ads", 30, {0.5f, 1}, {0, -116}, {360, 40}, palette::ShopMuted,
             false);
        item.watchAdsButton = MakeButton(w, panel, key + "WatchAdButton", "Watch ad", {0.5f, 1}, {0, -164},
                                         {320, 76}, palette::AdFace);
        // The bar spans -160 to 60 around the centre and the count beside it 65 to 175, which
        // leaves 5 between them.
        item.adsWatchedSlider = ProgressBar(w, panel, key + "AdsSlider", {0.5f, 1}, {-50, -270}, {220, 24});
        item.adsWatchedText = Text(w, panel, key + "AdsText", Format("0/{0}", {offer.ads}), 34, {0.5f, 1},
                                   {120, -260}, {110, 44}, palette::LightInk, true, TextAlign::Left);
    }

    // Covers the same strip as the offer and starts hidden. Shopping gets both panels through the
    // item.
    SceneObject* owned = Placed(w, card, key + "Owned", {0.5f, 0}, {0, 0}, {360, OfferHeight});
    Text(w, owned, "Caption", "Owned", 56, {0.5f, 0.5f}, {0, 30}, {340, 80}, palette::Owned);
    Text(w, owned, "Line", "In your room", 32, {0.5f, 0.5f}, {0, -30}, {340, 50}, palette::ShopMuted, false);
    owned->SetActive(false);
    item.purchasedPanel = owned;

    // The poster names one object and goes into itemToEnable; the fairy lights name three and fill
    // the list. A name that the room doesn't have yields null here, so names must match those in
    // the room's map.
    if (offer.roomObjects.size() == 1) {
        item.itemToEnable = room.Get(offer.roomObjects.front());
    } else {
        for (const char* name : offer.roomObjects)
            item.itemsToEnable.emplace_back(room.Get(name));
    }
    return item;
}

// The CanvasGroup is needed: AddTab hands it to PanelManager as the part to show or hide. The page
// object itself stays active.
SceneObject* Page(World& w, SceneObject* area, const std::string& name) {
    SceneObject* page = w.CreateObject(name, area);
    page->GetOrAddComponent<RectTransform>()->Stretch();
    page->AddComponent<CanvasGroup>();
    return page;
}

void AddTab(World& w, SceneObject* bar, PanelManager& tabs, const std::string& name,
            const std::string& caption, int index, SceneObject* page) {
    // Tabs are 72 high with 16 between them, so indices 0, 1 and 2 sit at -60, -148 and -236.
    SceneObject* tab = Placed(w, bar, name + "Tab", {0.5f, 1},
                              {0, -(60 + static_cast<float>(index) * (TabSize.y + 16))}, TabSize);
    auto* face = tab->AddComponent<Image>();
    face->sprite = ArtLibrary::Get("pc_tab");
    face->sliced = true;
    Text(w, tab, "Caption", caption, 32, {0.5f, 0.5f}, {0, 0}, TabSize);
    auto* button = tab->AddComponent<Button>();
    button->targetGraphic = face;
    // The name entered here is what defaultPanelName is matched to, so the two must be spelt
    // alike.
    tabs.navItems.push_back({name, button, page->GetComponent<CanvasGroup>(), {}});
}

} // namespace

Shopping* BuildShopApp(World& w, SceneObject* content, const ShopRoomObjects& roomObjects) {
    auto* shop = content->AddComponent<Shopping>();
    auto* tabs = content->AddComponent<PanelManager>();
    tabs->activeSprite = ArtLibrary::Get("pc_tab_active");
    // The first section's name, which is also the name its tab is registered under.
    tabs->defaultPanelName = Catalogue().front().name;

    SceneObject* bar = w.CreateObject("ShopTabBar", content);
    // Stretches first, then narrows: moving the right anchor to the left edge makes sizeDelta.x
    // the real width of 180, while the height still follows the window. Stretching afterwards
    // would undo this.
    bar->GetOrAddComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    bar->GetComponent<RectTransform>()->anchorMax = {0, 1};
    bar->GetComponent<RectTransform>()->sizeDelta = {TabBarWidth, 0};
    bar->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    auto* barImage = bar->AddComponent<Image>();
    barImage->color = {0.10f, 0.10f, 0.14f, 1};
    barImage->raycastTarget = false;
    SceneObject* area = w.CreateObject("ShopPageArea", content);
    area->GetOrAddComponent<RectTransform>()->Stretch(TabBarWidth, 0, 0, 0);

    int index = 0;
    for (const Section& section : Catalogue()) {
        SceneObject* page = Page(w, area, std::string(section.name) + "Page");
        ShopSection built{section.name, {}};
        // Converted before the subtraction below, so the centring is done in floating point and
        // can give half steps.
        const float count = static_cast<float>(section.offers.size());
        for (std::size_t i = 0; i < section.offers.size(); ++i) {
            // Centres the row for any number of cards. With a step of 424, three cards stand at
            // -424, 0 and 424, and two at -212 and 212.
            const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * (CardSize.x + CardGap);
            // Items go in catalogue order, because an item's index here is the one the save uses.
            built.items.push_back(BuildCard(w, page, section.offers[i], {x, -40}, roomObjects));
        }
        shop->shopSections.push_back(std::move(built));
        AddTab(w, bar, *tabs, section.name, section.name, index++, page);
    }
    // The index has counted the three sections by now, so this tab goes fourth, at -(60 + 3 * 88)
    // = -324.
    SceneObject* packs = &BuildCurrencyPacksPage(w, area)->Owner();
    AddTab(w, bar, *tabs, "GetDC", "Get DC", index, packs);

    // Clear of the window's right edge, where the room's side buttons stand behind the computer.
    shop->moneyText = Text(w, content, "ShopMoneyText", "0 Ð", 48, {1, 1}, {-110, -24}, {420, 70},
                           palette::LightInk, true, TextAlign::Right);
    return shop;
}

} // namespace scenes
