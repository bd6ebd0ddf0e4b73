#pragma once
// The shop app: room items bought with the wallet's DC or unlocked by watching rewarded ads. A bought or
// unlocked item shows its purchased view and its room objects. Each item's state lives in the save
// record's ShopPurchases, keyed by section name and item index; the shop reads it at its start (or when
// the record arrives later) and writes it after every purchase and every credited ad.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "game/PC/ShopApp/ShopSection.h"

namespace engine {
class Button;
class Label;
class RectTransform;
} // namespace engine

class PayApp;
struct SaveData;

class Shopping : public engine::Component {
public:
    static constexpr const char* NotEnoughText = "Not enough DC";
    static constexpr const char* RefusalObjectName = "InsufficientFundsText";
    static constexpr float RefusalSeconds = 1.0f;
    static constexpr float RefusalRise = 50.0f;

    std::vector<ShopSection> shopSections;
    engine::Handle<engine::Label> moneyText;
    engine::Handle<PayApp> payApp; // found at start

    void OnStart() override;

    // Puts the record's purchases into the items, once; the load sequence calls it when the record came
    // after this shop started.
    void RestorePurchases(const SaveData& save);
    bool HasRestored() const { return restored; }

private:
    void BuyItem(int sectionIndex, int itemIndex);
    void WatchAdForItem(int sectionIndex, int itemIndex);
    engine::Routine WaitForAdAndReward(int sectionIndex, int itemIndex);
    void OnAdWatchedForItem(int sectionIndex, int itemIndex);
    void MarkItemAsPurchased(ShopItem& item);
    void UpdateAdUI(ShopItem& item);
    void UpdateMoneyText();
    void HandleGrandTotalChanged(float newTotal);
    void UpsertPurchase(const std::string& sectionName, int itemIndex, bool purchased, int adsWatched);
    void ShowInsufficientFunds(engine::Button* button);
    static engine::Routine FadeAndFloat(engine::Handle<engine::Label> label, engine::Vec2 start);
    bool TryGetItem(int sectionIndex, int itemIndex, ShopSection*& section, ShopItem*& item);
    bool TryGetItem(const std::string& sectionName, int itemIndex, ShopItem*& item);
    bool SavedPurchaseMark(const std::string& sectionName, int itemIndex) const;
    void CheckCatalogue() const;

    bool restored = false;
};
