/*
 * Holds the one installed store service for the whole process and turns the store's failure
 * reasons into text. Set replaces what Get returns, so a service has to be installed before
 * callers can reach a store.
 */
#include "engine/services/StoreService.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

namespace {
// Empty until the game or a test installs one.
ServiceSlot<StoreService>& Installed() {
    // Created on first use, so it works even when called during another file's static
    // initialisation.
    static ServiceSlot<StoreService> slot;
    return slot;
}
} // namespace

std::shared_ptr<StoreService> StoreService::Get() {
    return Installed().Get();
}
void StoreService::Set(std::shared_ptr<StoreService> service) {
    Installed().Set(std::move(service));
}

// The switch has no default, which lets compilers warn when a new reason lacks a name. The return
// after it catches values outside the enumeration.
const char* InitializationFailureReasonName(InitializationFailureReason r) {
    switch (r) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

// Built the same way; a value outside the enumeration reads the same as the reason Unknown.
const char* PurchaseFailureReasonName(PurchaseFailureReason r) {
    switch (r) {
    case PurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

} // namespace engine
