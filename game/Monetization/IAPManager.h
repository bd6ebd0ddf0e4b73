#pragma once
// Sells the five packs of DC through the app store. At creation it connects (once per run, whichever
// manager does it), writes each pack's localised price with a currency sign the label's font can draw,
// and credits every purchase the store reports to the wallet. A purchase is confirmed to the store only
// once the save that holds its credit is on the disk; one that arrives while the wallet cannot take it
// (no wallet, or the game still loading) waits and is credited once, as soon as it can. The save that holds
// a credit holds its transaction id too, so a purchase the store reports again after a restart (it never
// heard the confirmation: a kill, or a quit that outran a slow disk) is confirmed without a second credit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/services/StoreService.h"

namespace engine {
class Label;
}

class PayApp;

class IAPManager : public engine::Component, public engine::IStoreListener {
public:
    static constexpr const char* PRODUCT_5000_DC = "5k_dc";
    static constexpr const char* PRODUCT_18000_DC = "18k_dc";
    static constexpr const char* PRODUCT_40000_DC = "40k_dc";
    static constexpr const char* PRODUCT_100000_DC = "100k_dc";
    static constexpr const char* PRODUCT_230000_DC = "230k_dc";
    struct Pack {
        const char* productId;
        int amount; // DC credited
    };
    static constexpr Pack Packs[] = {{PRODUCT_5000_DC, 5000},
                                     {PRODUCT_18000_DC, 18000},
                                     {PRODUCT_40000_DC, 40000},
                                     {PRODUCT_100000_DC, 100000},
                                     {PRODUCT_230000_DC, 230000}};

    // Price Labels
    engine::Handle<engine::Label> priceText5000DC;
    engine::Handle<engine::Label> priceText18000DC;
    engine::Handle<engine::Label> priceText40000DC;
    engine::Handle<engine::Label> priceText100000DC;
    engine::Handle<engine::Label> priceText230000DC;

    // Product id -> label, in pack order; filled at creation from the labels that are set.
    std::vector<std::pair<std::string, engine::Handle<engine::Label>>> priceLabels;
    bool initInProgress = false;

    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    // The store connection, kept for the run once made, by any manager.
    static std::shared_ptr<engine::IStoreController> storeController;
    static std::map<std::string, std::string, CaseInsensitiveLess> currencySymbolCache;
    static bool symbolsBuilt;
    static engine::Event<> OnInitializedSuccessfully;
    static engine::Event<std::string> OnPurchaseSucceeded;
    static engine::Event<std::string, std::string> OnPurchaseFailedEvt;

    // The device's specific cultures, in its order, or why they cannot be listed; an empty list is a
    // failure too.
    using CultureSource = std::function<engine::Result<std::vector<std::string>>()>;
    static CultureSource cultureSource;

    void Buy5000DC();
    void Buy18000DC();
    void Buy40000DC();
    void Buy100000DC();
    void Buy230000DC();
    void Initialize();

    // "$4.99", "€4,99", "4.99 EUR" when the label's font has no "€".
    static std::string PriceText(const engine::ProductMetadata& metadata, const engine::Label& label);

    void OnCreate() override;
    void OnFrame() override;
    void OnQuit() override;

    // The store's callbacks.
    void OnPurchaseFailed(const engine::Product* product,
                          const engine::PurchaseFailureDescription* description) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Purchase& purchase) override;
    void OnPurchaseFailed(const engine::Product* product, engine::PurchaseFailureReason reason) override;
    void OnInitialized(std::shared_ptr<engine::IStoreController> controller) override;

    // Forgets the run's connection, cache and purchases in hand.
    static void ResetForTests();

private:
    struct AwaitingConfirmation {
        engine::Purchase purchase;
        std::uint64_t saveNumber;
    };

    void Buy(const std::string& productId);
    void ApplyPrices();
    static std::string DrawableSymbol(const std::string& isoCode, const engine::Label& label);
    static void BuildSymbolCache();
    static void ReportFailure(const std::string& productId, const std::string& reason);
    static PayApp* WalletThatCanTake();
    static void Credit(const engine::Purchase& purchase, PayApp& wallet);
    static void ConfirmWritten();
    static bool AwaitsConfirmation(const std::string& transactionId);
    static bool RecordHolds(const std::string& transactionId);

    // Shared by every manager, like the connection they belong to.
    static std::vector<engine::Purchase> waitingForWallet;
    static std::vector<AwaitingConfirmation> awaitingConfirmation;
};
