#include "game/Monetization/IAPManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/WallooApp/PayApp.h"

using engine::PurchaseProcessingResult;

std::shared_ptr<engine::IStoreController> IAPManager::storeController;
std::map<std::string, std::string, IAPManager::CaseInsensitiveLess> IAPManager::currencySymbolCache;
bool IAPManager::symbolsBuilt = false;
engine::Event<> IAPManager::OnInitializedSuccessfully;
engine::Event<std::string> IAPManager::OnPurchaseSucceeded;
engine::Event<std::string, std::string> IAPManager::OnPurchaseFailedEvt;
std::vector<engine::Purchase> IAPManager::waitingForWallet;
std::vector<IAPManager::AwaitingConfirmation> IAPManager::awaitingConfirmation;

IAPManager::CultureSource IAPManager::cultureSource = []() -> engine::Result<std::vector<std::string>> {
    std::vector<std::string> names = engine::Culture::SpecificCultureNames();
    if (names.empty()) return engine::Fail("the device lists no cultures");
    return names;
};

namespace {

constexpr std::int64_t MicrosPerUnit = 1'000'000;
constexpr int MicrosDigits = 6; // the decimal places of a millionth

// Only a code of three ASCII letters is taken from the store's reply; anything else counts as none.
std::string CheckedIsoCode(const std::string& code) {
    // Spelled-out ranges keep the test independent of the locale. Lower case passes too and is
    // returned as it came, since the symbol lookup ignores case.
    const bool ok = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
                        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                    });
    return ok ? code : "";
}

} // namespace

bool IAPManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Makes "usd" and "USD" the same key. The casts matter because tolower is undefined for
    // negative char values.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void IAPManager::ResetForTests() {
    storeController.reset();
    currencySymbolCache.clear();
    symbolsBuilt = false;
    OnInitializedSuccessfully.Clear();
    OnPurchaseSucceeded.Clear();
    OnPurchaseFailedEvt.Clear();
    waitingForWallet.clear();
    awaitingConfirmation.clear();
}

void IAPManager::OnCreate() {
    priceLabels.clear();
    // Paired with Packs by index, so both must keep the same order and length; a sixth pack
    // without a sixth label here would read past the end.
    const engine::Handle<engine::Label>* labels[] = {&priceText5000DC, &priceText18000DC, &priceText40000DC,
                                                     &priceText100000DC, &priceText230000DC};
    for (std::size_t i = 0; i < std::size(Packs); ++i) {
        if (*labels[i]) priceLabels.emplace_back(Packs[i].productId, *labels[i]);
    }
    Initialize();
}

void IAPManager::Initialize() {
    if (storeController || initInProgress) return;
    // Set before the service is called, so that a callback arriving during that very call can
    // clear it. Set afterwards, it would stay true and block later attempts.
    initInProgress = true;
    auto service = engine::StoreService::Get();
    if (!service) {
        OnInitializeFailed(engine::InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    // Consumables can be bought repeatedly, but the store holds each purchase open until it is
    // confirmed.
    std::vector<engine::ProductDefinition> products;
    for (const Pack& p : Packs)
        products.push_back({p.productId, engine::ProductType::Consumable});
    service->Initialize(engine::ServiceListener<engine::IStoreListener>::Of(this), products);
}

void IAPManager::OnInitialized(std::shared_ptr<engine::IStoreController> controller) {
    // Stored first because ApplyPrices returns at once without a controller. The event comes last,
    // so its listeners find the connection ready and the prices written.
    storeController = std::move(controller);
    initInProgress = false;
    ApplyPrices();
    OnInitializedSuccessfully.Raise();
}

void IAPManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
    // Clearing the flag lets the next Buy or Initialize try to connect again.
    initInProgress = false;
    engine::Log::Warning(std::string("[IAP] Init failed: ") +
                         engine::InitializationFailureReasonName(reason));
}

void IAPManager::OnInitializeFailed(engine::InitializationFailureReason reason, const std::string& message) {
    initInProgress = false;
    engine::Log::Warning(std::string("[IAP] Init failed: ") +
                         engine::InitializationFailureReasonName(reason) + ":" + message);
}

void IAPManager::ApplyPrices() {
    if (!storeController) return;
    for (auto& [id, handle] : priceLabels) {
        engine::Label* label = handle.Get();
        const auto product = storeController->ProductById(id);
        // A label that is gone, or a product the store does not know or has no details for, is
        // skipped, and the label keeps the text it had.
        if (!label || !product || !product->hasMetadata) continue;
        label->text = PriceText(product->metadata, *label);
        label->ForceRebuild();
    }
}

std::string IAPManager::PriceText(const engine::ProductMetadata& metadata, const engine::Label& label) {
    // Whole prices go through 64 bits: a store may price in a currency where millions are common.
    const std::int64_t micros = metadata.priceMicros;
    const std::string price = micros % MicrosPerUnit == 0
                                  ? engine::FormatInteger(micros / MicrosPerUnit)
                                  : engine::FormatFixedDecimal(micros, MicrosDigits, 2);
    const std::string iso = CheckedIsoCode(metadata.isoCurrencyCode);
    const std::string symbol = DrawableSymbol(iso, label);
    if (!symbol.empty()) return symbol + price;
    return iso.empty() ? price : price + " " + iso;
}

std::string IAPManager::DrawableSymbol(const std::string& isoCode, const engine::Label& label) {
    if (isoCode.empty()) return "";
    // Built on first need, since it walks through the whole list of cultures.
    if (!symbolsBuilt) BuildSymbolCache();
    const auto it = currencySymbolCache.find(isoCode);
    if (it == currencySymbolCache.end() || it->second.empty()) return "";
    // A symbol the font cannot draw counts as none, which makes PriceText fall back to the
    // currency code.
    return label.HasAllGlyphs(it->second) ? it->second : "";
}

void IAPManager::BuildSymbolCache() {
    symbolsBuilt = true; // a failed building is not tried again in this run
    const engine::Result<std::vector<std::string>> cultures =
        cultureSource ? cultureSource() : engine::Fail("no cultures");
    if (!cultures || cultures->empty()) {
        engine::Log::Warning("[IAP] Could not build currency symbol cache: " +
                             (cultures.Error().empty() ? std::string("no cultures") : cultures.Error()));
        return;
    }
    for (const std::string& name : *cultures) {
        const auto region = engine::Culture::RegionFor(name);
        if (!region || region->isoCurrencyCode.empty()) continue;
        currencySymbolCache.emplace(region->isoCurrencyCode,
                                    region->currencySymbol); // the first culture wins
    }
}

void IAPManager::Buy5000DC() {
    Buy(PRODUCT_5000_DC);
}
void IAPManager::Buy18000DC() {
    Buy(PRODUCT_18000_DC);
}
void IAPManager::Buy40000DC() {
    Buy(PRODUCT_40000_DC);
}
void IAPManager::Buy100000DC() {
    Buy(PRODUCT_100000_DC);
}
void IAPManager::Buy230000DC() {
    Buy(PRODUCT_230000_DC);
}

// Starts a purchase and returns; the outcome arrives later through ProcessPurchase or
// OnPurchaseFailed. Refusals made here are reported through the same failure event.
void IAPManager::Buy(const std::string& productId) {
    if (!storeController) {
        // Reconnects for the next try. This purchase is not remembered, so the player has to press
        // the button again.
        Initialize();
        ReportFailure(productId, "Not initialized");
        return;
    }
    const auto product = storeController->ProductById(productId);
    if (!product || !product->availableToPurchase) {
        ReportFailure(productId, "Unavailable");
        return;
    }
    storeController->InitiatePurchase(product);
}

void IAPManager::ReportFailure(const std::string& productId, const std::string& reason) {
    OnPurchaseFailedEvt.Raise(productId, reason);
}

void IAPManager::OnPurchaseFailed(const engine::Product* product,
                                  const engine::PurchaseFailureDescription* description) {
    // The store may report a failure without a product, and listeners still get a non-empty id.
    // With a description the reason reads as name, colon, message.
    const std::string id = product ? product->definition.id : "unknown";
    ReportFailure(id, description ? std::string(engine::PurchaseFailureReasonName(description->reason)) +
                                        ":" + description->message
                                  : "unknown");
}

void IAPManager::OnPurchaseFailed(const engine::Product* product, engine::PurchaseFailureReason reason) {
    ReportFailure(product ? product->definition.id : "unknown", engine::PurchaseFailureReasonName(reason));
}

// The credit must reach the save file: with no game manager or no record yet, or while the load would
// still replace the balance, the wallet cannot take it.
PayApp* IAPManager::WalletThatCanTake() {
    PayApp* wallet = PayApp::Instance.Get();
    // The singleton may not be set yet although the wallet is already in the scene, so the current
    // world is searched as well.
    if (!wallet && engine::World::HasCurrent()) wallet = engine::World::Current().FindFirst<PayApp>();
    GameManager* gm = GameManager::Instance.Get();
    if (!wallet || !gm || !gm->GetCurrentSave() || GameManager::IsLoading) return nullptr;
    return wallet;
}

bool IAPManager::AwaitsConfirmation(const std::string& transactionId) {
    return std::any_of(
        awaitingConfirmation.begin(), awaitingConfirmation.end(),
        [&](const AwaitingConfirmation& a) { return a.purchase.transactionId == transactionId; });
}

// The ids are never trimmed: a store reports a purchase again for as long as it has not heard the
// confirmation, however many purchases came after it, and an id dropped from here would be credited again.
// They cost a few dozen bytes per purchase made with real money.
bool IAPManager::RecordHolds(const std::string& transactionId) {
    GameManager* gm = GameManager::Instance.Get();
    const SaveData* record = gm ? gm->GetCurrentSave() : nullptr;
    if (!record) return false;
    const auto& ids = record->CreditedTransactions;
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const engine::Purchase& purchase) {
    if (!purchase.product || purchase.product->definition.id.empty())
        return PurchaseProcessingResult::Complete;
    const std::string& id = purchase.product->definition.id;
    const bool known =
        std::any_of(std::begin(Packs), std::end(Packs), [&](const Pack& p) { return id == p.productId; });
    if (!known) {
        // Completing it would use up a paid purchase for nothing: leave it with the store.
        engine::Log::Warning("[IAP] Unknown product: " + id);
        return PurchaseProcessingResult::Pending;
    }
    const std::string& transaction = purchase.transactionId;
    if (AwaitsConfirmation(transaction)) return PurchaseProcessingResult::Pending; // its save is on its way
    PayApp* wallet = WalletThatCanTake();
    if (!wallet) {
        // Until the record is loaded nobody knows whether it was credited before.
        const bool waiting =
            std::any_of(waitingForWallet.begin(), waitingForWallet.end(),
                        [&](const engine::Purchase& p) { return p.transactionId == transaction; });
        if (!waiting) waitingForWallet.push_back(purchase);
        return PurchaseProcessingResult::Pending;
    }
    // Credited before, and that save is on the disk (it was loaded, or its confirmation wait is over).
    if (RecordHolds(transaction)) return PurchaseProcessingResult::Complete;
    Credit(purchase, *wallet);
    return PurchaseProcessingResult::Pending; // confirmed once its save is on the disk
}

void IAPManager::Credit(const engine::Purchase& purchase, PayApp& wallet) {
    const std::string id = purchase.product->definition.id;
    const auto pack =
        std::find_if(std::begin(Packs), std::end(Packs), [&](const Pack& p) { return id == p.productId; });
    // In the record before the wallet's save, so that save holds the id with the credit.
    GameManager::Instance->GetCurrentSave()->CreditedTransactions.push_back(purchase.transactionId);
    wallet.AddToGrandTotal(static_cast<float>(pack->amount)); // saves
    awaitingConfirmation.push_back({purchase, SaveSystem::LastRequested()});
    OnPurchaseSucceeded.Raise(id);
}

void IAPManager::OnFrame() {
    if (!waitingForWallet.empty()) {
        if (PayApp* wallet = WalletThatCanTake()) {
            const std::vector<engine::Purchase> ready = std::move(waitingForWallet);
            waitingForWallet.clear();
            for (const engine::Purchase& p : ready) {
                if (AwaitsConfirmation(p.transactionId)) continue;
                if (!RecordHolds(p.transactionId)) {
                    Credit(p, *wallet);
                } else if (storeController) {
                    storeController->ConfirmPendingPurchase(p);
                }
            }
        }
    }
    ConfirmWritten();
}

// The game manager's quit save is on its way: once it is on the disk, the purchases it holds are done.
void IAPManager::OnQuit() {
    if (awaitingConfirmation.empty()) return;
    // The two seconds bound how long quitting is held up. ConfirmWritten then goes by what was
    // really written, so a purchase whose save is late stays unconfirmed.
    SaveSystem::Flush(std::chrono::seconds(2));
    ConfirmWritten();
}

void IAPManager::ConfirmWritten() {
    if (awaitingConfirmation.empty() || !storeController) return;
    const std::uint64_t written = SaveSystem::LastWritten();
    std::vector<AwaitingConfirmation> still;
    for (const AwaitingConfirmation& a : awaitingConfirmation) {
        // Save numbers grow, and a later save also contains the earlier credits. With purchases
        // waiting for saves 7 and 9 and save 8 written last, the first is confirmed and the second
        // is kept for a later frame.
        if (a.saveNumber <= written) {
            storeController->ConfirmPendingPurchase(a.purchase);
        } else {
            still.push_back(a);
        }
    }
    awaitingConfirmation = std::move(still);
}
