/*
 * Runs the shop, where an item is unlocked either by paying its price from the wallet or by
 * completing enough rewarded ads. OnStart links the wallet, restores the saved purchases and then
 * wires the buttons, whose handlers carry section and item indices that TryGetItem checks on use.
 * Both routes write their progress into the live save record through UpsertPurchase and show the
 * result through MarkItemAsPurchased. The ad route spans frames: WatchAdForItem starts a routine
 * that waits for the ad to end, and OnAdWatchedForItem then credits it. A refused payment creates
 * a text that floats up, fades and is destroyed.
 */
#include "game/PC/ShopApp/Shopping.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Data/GameManager.h"
#include "game/Monetization/AdManager.h"
#include "game/PC/WallooApp/PayApp.h"

using engine::Handle;
using engine::Routine;
using engine::WaitFrame;

namespace {

// Null while there is no game manager or it has no record, so callers test the result before using
// it.
SaveData* LiveRecord() {
    GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->GetCurrentSave() : nullptr;
}

void SetActive(const Handle<engine::SceneObject>& o, bool active) {
    if (engine::SceneObject* object = o.Get()) object->SetActive(active);
}

} // namespace

void Shopping::OnStart() {
    CheckCatalogue();
    payApp = PayApp::Instance ? PayApp::Instance.Get() : Owner().GetWorld().FindFirst<PayApp>();
    if (payApp) {
        UpdateMoneyText();
        PayApp::OnGrandTotalChanged.Add(this, &Shopping::HandleGrandTotalChanged); // goes with the shop
    }
    // Restored before the loop below, so the ad counters drawn there start from the saved counts
    // and not from zero.
    if (const SaveData* save = LiveRecord()) RestorePurchases(*save);

    for (int s = 0; s < static_cast<int>(shopSections.size()); ++s) {
        for (int i = 0; i < static_cast<int>(shopSections[s].items.size()); ++i) {
            ShopItem& item = shopSections[s].items[i];
            if (engine::Button* buy = item.buyButton.Get()) {
                // The indices are captured by value because the handler runs long after the loop
                // variables are gone.
                buy->onClick.AddListener(this, [this, s, i] { BuyItem(s, i); });
                buy->interactable = true;
            }
            if (engine::Button* watch = item.watchAdsButton.Get()) {
                watch->onClick.AddListener(this, [this, s, i] { WatchAdForItem(s, i); });
                UpdateAdUI(item);
            }
        }
    }
}

// Scene data that would give money away or lose saved state is reported, not trusted.
void Shopping::CheckCatalogue() const {
    // Unnamed sections stay out of this set, so two of them give two missing-name errors and no
    // duplicate-name error.
    std::set<std::string> names;
    for (const ShopSection& section : shopSections) {
        if (section.sectionName.empty())
            engine::Log::Error("[Shop] A section has no name; its purchases cannot be saved");
        else if (!names.insert(section.sectionName).second)
            engine::Log::Error("[Shop] Two sections are named " + section.sectionName +
                               "; only the first keeps its purchases");
        for (const ShopItem& item : section.items) {
            if (item.price < 0 || item.requiredAdsToUnlock < 0)
                engine::Log::Error("[Shop] An item of " + section.sectionName +
                                   " has a negative price or ad count");
        }
    }
}

// Does its work once per shop, as a second call returns at the flag. The item's ad count is set
// before UpdateAdUI, which draws from it.
void Shopping::RestorePurchases(const SaveData& save) {
    if (restored) return;
    restored = true;
    for (const ShopPurchaseData& entry : save.ShopPurchases) {
        ShopItem* item = nullptr;
        if (!TryGetItem(entry.SectionName, entry.ItemIndex, item)) continue; // kept in the record as it is
        // The count comes from the file: a negative one would show as a debt of ads.
        item->currentAdsWatched = std::max(0, entry.AdsWatched);
        if (entry.Purchased) MarkItemAsPurchased(*item);
        UpdateAdUI(*item);
    }
}

void Shopping::UpdateMoneyText() {
    engine::Label* label = moneyText.Get();
    const PayApp* wallet = payApp.Get();
    if (!label || !wallet) return;
    label->text = engine::Format("{0:F0}", {wallet->GrandTotal()}) + " Ð";
}

void Shopping::HandleGrandTotalChanged(float /*newTotal*/) {
    UpdateMoneyText();
}

void Shopping::BuyItem(int sectionIndex, int itemIndex) {
    ShopSection* section = nullptr;
    ShopItem* item = nullptr;
    if (!TryGetItem(sectionIndex, itemIndex, section, item)) return;
    // A negative price counts as free. Without the clamp, a price of -50 would pass the balance
    // check and then add 50 to the wallet.
    const int price = std::max(0, item->price);
    PayApp* wallet = payApp.Get();
    // A balance equal to the price is enough: 500 DC buys a 500 DC item and leaves 0. With no
    // wallet the refusal is shown as well.
    if (wallet && wallet->GrandTotal() >= static_cast<float>(price)) {
        // The record first: the wallet's save then holds both the lower balance and the purchase.
        UpsertPurchase(section->sectionName, itemIndex, true, item->currentAdsWatched);
        wallet->AddToGrandTotal(-static_cast<float>(price));
        MarkItemAsPurchased(*item);
        UpdateMoneyText();
    } else {
        ShowInsufficientFunds(item->buyButton.Get());
    }
}

void Shopping::WatchAdForItem(int sectionIndex, int itemIndex) {
    ShopSection* section = nullptr;
    ShopItem* item = nullptr;
    if (!TryGetItem(sectionIndex, itemIndex, section, item)) return;
    // With 3 ads required, the third credited ad closes this route. An item that requires 0 never
    // starts an ad.
    if (item->currentAdsWatched >= item->requiredAdsToUnlock) return;
    AdManager* ads = Owner().GetWorld().FindFirst<AdManager>();
    if (!ads) return;
    ads->ShowRewardedAd();
    StartRoutine(WaitForAdAndReward(sectionIndex, itemIndex));
}

// Takes indices and not a pointer to the item, because frames pass before the credit and
// OnAdWatchedForItem looks the item up again. The handler shares ownership of the outcome, so what
// it writes to does not depend on the routine's frame.
Routine Shopping::WaitForAdAndReward(int sectionIndex, int itemIndex) {
    // The outcome is handed over in the wait's own state: the routine credits on a frame of its own.
    auto outcome = std::make_shared<std::optional<bool>>();
    const engine::EventToken token =
        AdManager::WaitForNextRewardedAdEnd(this, [outcome](bool completed) { *outcome = completed; });
    // However the wait ends, stopped with the shop included, the handler goes with it.
    struct Unsubscribe {
        engine::EventToken token;
        ~Unsubscribe() { AdManager::OnRewardedAdCompleted.Remove(token); }
    } unsubscribe{token};

    // An empty optional means the ad has not ended yet. A value of false means it ended without
    // being completed, and the routine finishes without a credit.
    while (!outcome->has_value())
        co_await WaitFrame{};
    if (**outcome) OnAdWatchedForItem(sectionIndex, itemIndex);
}

// Credits one completed ad. With 3 required and 2 watched, the count becomes 3, the display shows
// "3/3", and the item is marked as purchased both on screen and in the record. The record is
// brought up to date before SaveEverything is called.
void Shopping::OnAdWatchedForItem(int sectionIndex, int itemIndex) {
    ShopSection* section = nullptr;
    ShopItem* item = nullptr;
    if (!TryGetItem(sectionIndex, itemIndex, section, item)) return;
    if (item->currentAdsWatched < INT_MAX) ++item->currentAdsWatched;
    UpdateAdUI(*item);
    // UpsertPurchase overwrites the purchased mark, so the saved one is passed back in. Passing
    // false would erase a purchase made with DC while the ad was running.
    UpsertPurchase(section->sectionName, itemIndex, SavedPurchaseMark(section->sectionName, itemIndex),
                   item->currentAdsWatched);
    if (item->currentAdsWatched >= item->requiredAdsToUnlock) {
        MarkItemAsPurchased(*item);
        UpsertPurchase(section->sectionName, itemIndex, true, item->currentAdsWatched);
    }
    // A watched ad is worth as much as money: on the disk now, not at the next autosave.
    if (GameManager* gm = GameManager::Instance.Get()) gm->SaveEverything();
}

// Changes only what is shown; the record is left to the callers, since RestorePurchases calls this
// for entries that are already saved.
void Shopping::MarkItemAsPurchased(ShopItem& item) {
    SetActive(item.itemPanel, false);
    SetActive(item.purchasedPanel, true);
    if (engine::Button* buy = item.buyButton.Get()) buy->Owner().SetActive(false);
    if (!item.itemsToEnable.empty()) {
        for (const auto& o : item.itemsToEnable)
            SetActive(o, true);
    } else {
        SetActive(item.itemToEnable, true);
    }
}

// With 3 of 5 ads watched the label reads "3/5", the slider stands at 3 of 5 and the button stays
// enabled; at 5 of 5 it is disabled.
void Shopping::UpdateAdUI(ShopItem& item) {
    if (engine::Label* label = item.adsWatchedText.Get())
        label->text = engine::Format("{0}/{1}", {item.currentAdsWatched, item.requiredAdsToUnlock});
    if (engine::Slider* slider = item.adsWatchedSlider.Get()) {
        // The maximum first: the value is clamped to the range it lands in.
        slider->SetMaxValue(static_cast<float>(item.requiredAdsToUnlock));
        slider->SetValue(static_cast<float>(item.currentAdsWatched));
    }
    if (engine::Button* watch = item.watchAdsButton.Get())
        watch->interactable = item.currentAdsWatched < item.requiredAdsToUnlock;
}

// False when there is no record or no entry for the item, which is also the right mark for an item
// never saved before.
bool Shopping::SavedPurchaseMark(const std::string& sectionName, int itemIndex) const {
    const SaveData* save = LiveRecord();
    if (!save) return false;
    for (const ShopPurchaseData& e : save->ShopPurchases) {
        if (e.SectionName == sectionName && e.ItemIndex == itemIndex) return e.Purchased;
    }
    return false;
}

// Keeps one entry per section name and item index by updating the entry it finds and appending
// only when there is none. Without a record it does nothing.
void Shopping::UpsertPurchase(const std::string& sectionName, int itemIndex, bool purchased, int adsWatched) {
    SaveData* save = LiveRecord();
    if (!save) return;
    auto it =
        std::find_if(save->ShopPurchases.begin(), save->ShopPurchases.end(), [&](const ShopPurchaseData& e) {
            return e.SectionName == sectionName && e.ItemIndex == itemIndex;
        });
    if (it == save->ShopPurchases.end()) {
        ShopPurchaseData entry;
        entry.SectionName = sectionName;
        entry.ItemIndex = itemIndex;
        save->ShopPurchases.push_back(entry);
        // push_back may reallocate the vector and invalidate the iterator, so it is taken again
        // from the new end.
        it = std::prev(save->ShopPurchases.end());
    }
    it->Purchased = purchased;
    it->AdsWatched = adsWatched;
}

// Does nothing without a button or a parent, or when either lacks a RectTransform, since the text
// is laid out as the button's sibling.
void Shopping::ShowInsufficientFunds(engine::Button* button) {
    if (!button || !button->Owner().Parent()) return;
    auto* from = button->GetComponent<engine::RectTransform>();
    if (!from || !button->Owner().Parent()->GetComponent<engine::RectTransform>()) return;
    engine::World& w = Owner().GetWorld();
    engine::SceneObject* o = w.CreateObject(RefusalObjectName, button->Owner().Parent());
    auto* rect = o->GetOrAddComponent<engine::RectTransform>();
    // The same anchors and pivot under the same parent make the copied position mean the same spot
    // as the button's.
    rect->anchorMin = from->anchorMin;
    rect->anchorMax = from->anchorMax;
    rect->pivot = from->pivot;
    rect->anchoredPosition = from->anchoredPosition;
    // Placed like the button, the line must still start above it, not on its caption: from a pivot in the
    // button's lower half its box reaches up far enough that the centred line clears the button's top.
    constexpr float LineHeight = 48.0f, Gap = 8.0f;
    const float reach = (1.0f - from->pivot.y) * from->sizeDelta.y + Gap + LineHeight * 0.5f;
    // For a button 80 high with pivot 0.25, reach is 60 + 8 + 24 = 92 and the height 92 / 0.25 =
    // 368. The box centre then lies 92 above the pivot, and the line's lower edge at 68 clears the
    // button's top at 60 by the gap. A pivot of 0.5 or more takes the fixed height of 60, which
    // keeps the divisor above zero.
    const float height = from->pivot.y < 0.5f ? reach / (0.5f - from->pivot.y) : LineHeight + 12.0f;
    rect->sizeDelta = {std::max(from->sizeDelta.x, 360.0f), height};
    o->SetAsLastSibling();
    auto* label = o->AddComponent<engine::Label>();
    label->text = NotEnoughText;
    label->alignment = engine::TextAlign::Center;
    label->fontSize = 40;
    label->bold = true;
    label->wrap = false;
    // The box overlaps the button, so it must not take the clicks meant for it.
    label->raycastTarget = false;
    label->color = {1.0f, 0.3f, 0.3f, 1.0f};
    // On the text itself, so each floats on its own and none is left behind by a hidden shop.
    label->StartRoutine(FadeAndFloat(label, rect->anchoredPosition));
}

// Position and alpha are computed from the starting values and the elapsed share, not added up per
// frame, so the path does not depend on the frame rate. Halfway through, the text has risen by
// half of RefusalRise and its alpha is 0.5.
Routine Shopping::FadeAndFloat(Handle<engine::Label> label, engine::Vec2 start) {
    const engine::Color colour = label ? label->color : engine::Color::White();
    float elapsed = 0.0f;
    while (elapsed < RefusalSeconds) {
        elapsed += engine::Time::Delta();
        const float t = std::clamp(elapsed / RefusalSeconds, 0.0f, 1.0f);
        // Fetched again on each pass, because the label may be destroyed between frames.
        engine::Label* l = label.Get();
        if (!l) co_return;
        if (auto* rect = l->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {start.x, start.y + RefusalRise * t};
        l->color = {colour.r, colour.g, colour.b, 1.0f - t};
        co_await WaitFrame{};
    }
    if (engine::Label* l = label.Get()) l->Owner().GetWorld().Destroy(&l->Owner());
}

// Sets both outputs only on success; on false they keep the caller's values. The pointers lead
// into the vectors, so they hold only until those are resized.
bool Shopping::TryGetItem(int sectionIndex, int itemIndex, ShopSection*& section, ShopItem*& item) {
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(shopSections.size())) return false;
    ShopSection& s = shopSections[sectionIndex];
    if (itemIndex < 0 || itemIndex >= static_cast<int>(s.items.size())) return false;
    section = &s;
    item = &s.items[itemIndex];
    return true;
}

// The first section with exactly this name decides: if the index is outside its items the result
// is false, and later sections of the same name are not tried.
bool Shopping::TryGetItem(const std::string& sectionName, int itemIndex, ShopItem*& item) {
    for (int s = 0; s < static_cast<int>(shopSections.size()); ++s) {
        if (shopSections[s].sectionName != sectionName) continue;
        ShopSection* section = nullptr;
        return TryGetItem(s, itemIndex, section, item);
    }
    return false;
}
