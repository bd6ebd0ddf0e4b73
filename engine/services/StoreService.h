#pragma once
// The app store's purchasing service: connect with the game's products, read their localised prices,
// buy one. Purchases come back through the listener's ProcessPurchase, answered Complete (delivered: the
// store forgets it) or Pending (the store keeps it and reports it again at the next connection, until the
// game confirms it). Every callback is posted to the main thread. On a phone a store sits behind this;
// here LocalStore stands in for it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/ServiceListener.h"

namespace engine {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    // The price in millionths of the currency unit, so 4.99 is exact.
    std::int64_t priceMicros = 0;
    std::string isoCurrencyCode;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = true;
    bool hasMetadata = true;
    ProductMetadata metadata;
};

struct Purchase {
    std::shared_ptr<const Product> product;
    std::string transactionId; // unique per purchase, kept while the purchase is open
};

enum class PurchaseProcessingResult { Complete, Pending };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

const char* InitializationFailureReasonName(InitializationFailureReason r);
const char* PurchaseFailureReasonName(PurchaseFailureReason r);

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // None when the store has no such product.
    virtual std::shared_ptr<const Product> ProductById(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::shared_ptr<const Product>& product) = 0;
    // Closes a purchase answered Pending, once its goods are safely delivered.
    virtual void ConfirmPendingPurchase(const Purchase& purchase) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // In the order the store calls them.
    virtual void OnPurchaseFailed(const Product* product, const PurchaseFailureDescription* description) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller) = 0;
};

class StoreService {
public:
    virtual ~StoreService() = default;
    // products: (id, type) in the game's order.
    virtual void Initialize(ServiceListener<IStoreListener> listener,
                            const std::vector<ProductDefinition>& products) = 0;

    // The installed service, or none (then the store cannot be reached).
    static std::shared_ptr<StoreService> Get();
    static void Set(std::shared_ptr<StoreService> service);
};

} // namespace engine
