/*
 * Gives the whole program one place to install and fetch the advertising service, and turns the
 * service's error codes into fixed upper-case words. Get and Set both go through one
 * function-local slot, so a service set anywhere is the one fetched everywhere, and callers must
 * expect null until then.
 */
#include "engine/services/AdService.h"

#include "engine/core/ServiceSlot.h"

namespace engine {

namespace {
// Empty until the game or a test installs one.
ServiceSlot<AdService>& Installed() {
    // Built on the first call, so Get and Set work even while other files' statics are still being
    // initialised.
    static ServiceSlot<AdService> slot;
    return slot;
}
} // namespace

std::shared_ptr<AdService> AdService::Get() {
    return Installed().Get();
}
void AdService::Set(std::shared_ptr<AdService> service) {
    Installed().Set(std::move(service));
}

const char* AdInitErrorName(AdInitError e) {
    switch (e) {
    case AdInitError::Unknown:
        return "UNKNOWN";
    case AdInitError::InternalError:
        return "INTERNAL_ERROR";
    case AdInitError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdInitError::AdBlockerDetected:
        return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; the switch has
    // no default so that compilers can warn about an unhandled enumerator.
    return "UNKNOWN";
}

const char* AdLoadErrorName(AdLoadError e) {
    switch (e) {
    case AdLoadError::Unknown:
        return "UNKNOWN";
    case AdLoadError::Initialize:
        // The one word here that is not simply its enumerator's spelling.
        return "INITIALIZE_FAILED";
    case AdLoadError::InternalError:
        return "INTERNAL_ERROR";
    case AdLoadError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdLoadError::NoFill:
        return "NO_FILL";
    case AdLoadError::Timeout:
        return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* AdShowErrorName(AdShowError e) {
    switch (e) {
    case AdShowError::NotInitialized:
        return "NOT_INITIALIZED";
    case AdShowError::NotReady:
        return "NOT_READY";
    case AdShowError::VideoPlayerError:
        return "VIDEO_PLAYER_ERROR";
    case AdShowError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case AdShowError::NoConnection:
        return "NO_CONNECTION";
    case AdShowError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case AdShowError::InternalError:
        return "INTERNAL_ERROR";
    case AdShowError::Unknown:
        return "UNKNOWN";
    }
    return "UNKNOWN";
}

} // namespace engine
