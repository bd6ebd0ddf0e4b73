/*
 * Holds one process-wide slot for the store service and turns the two failure enums into fixed
 * text. Set replaces whatever the slot holds, and Get returns a shared copy, so a caller keeps the
 * service it fetched alive even after a later Set.
 */
#include "engine/services/StoreService.h"

namespace engine {

namespace {
// A function-local static is built on first use, so Set works even when it runs from another
// file's static initialiser.
std::shared_ptr<StoreService>& Installed() {
    static std::shared_ptr<StoreService> service;
    return service;
}
} // namespace

std::shared_ptr<StoreService> StoreService::Get() {
    return Installed();
}
void StoreService::Set(std::shared_ptr<StoreService> service) {
    Installed() = std::move(service);
}

const char* InitializationFailureReasonName(InitializationFailureReason r) {
    switch (r) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new enumerator lacks a case.
    return "Unknown";
}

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
