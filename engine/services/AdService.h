#pragma once
// The advertising service: initialise with the game's id, load a placement, show it. Answers come back
// through three listener roles, always posted to the main thread. Exactly one of the two initialisation
// answers follows an initialise, loaded or failed-to-load follows a load, and a show ends either in a
// failure or in start, any clicks, then complete. On a phone a vendor's service sits behind this; here
// LocalAdService stands in for it.
#include <memory>
#include <string>

#include "engine/services/ServiceListener.h"

namespace engine {

// The completion state of a showing, as the service reports it.
enum class AdCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

enum class AdInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdLoadError { Unknown, Initialize, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Unknown
};

const char* AdInitErrorName(AdInitError e);
const char* AdLoadErrorName(AdLoadError e);
const char* AdShowErrorName(AdShowError e);

class IAdInitListener {
public:
    virtual ~IAdInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

class IAdLoadListener {
public:
    virtual ~IAdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                  const std::string& message) = 0;
};

class IAdShowListener {
public:
    virtual ~IAdShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, AdShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdCompletionState state) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            ServiceListener<IAdInitListener> listener) = 0;
    virtual void Load(const std::string& placementId, ServiceListener<IAdLoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, ServiceListener<IAdShowListener> listener) = 0;

    // The installed service, or none (then nothing can be shown and the game goes on without ads).
    static std::shared_ptr<AdService> Get();
    static void Set(std::shared_ptr<AdService> service);
};

} // namespace engine
