/*
 * Runs the ads from start to reload. Creation starts the service; when that succeeds, a routine
 * waits one frame and requests a rewarded and an interstitial ad. Showing is a request whose
 * outcome arrives later through the callbacks, and both completion and failure of a showing load
 * that placement again. Rewarded completions also go out through a static event, so waiting code
 * needs no pointer to the manager.
 */
#include "game/Monetization/AdManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/Format.h"

using engine::Log;

// One event for the whole program, raised for rewarded showings whatever their end state, so
// handlers have to check the state.
engine::Event<std::string, AdCompletionState> AdManager::OnRewardedAdCompleted;

const char* AdCompletionStateName(AdCompletionState state) {
    switch (state) {
    case AdCompletionState::SKIPPED:
        return "SKIPPED";
    case AdCompletionState::COMPLETED:
        return "COMPLETED";
    case AdCompletionState::UNKNOWN:
        return "UNKNOWN";
    }
    // Reached only by a value outside the three names, such as a number cast to the enum.
    return "UNKNOWN";
}

namespace {

// A state the service should never send shows as its number, so the log says what really came.
std::string StateText(AdCompletionState state) {
    // The names cover 0 to 2; a 7 is logged as "7" and not as "UNKNOWN".
    const int n = static_cast<int>(state);
    if (n < 0 || n > 2) return std::to_string(n);
    return AdCompletionStateName(state);
}

// The service's messages are outside text: one log line each, whatever they hold.
std::string OneLine(std::string text) {
    // Replaces character by character and keeps the length: "a\r\nb" becomes a, two spaces, b.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

// Read from the settings at each call, with the fallback name when nothing is stored.
std::string AdManager::ConfiguredRewardedPlacement() {
    return engine::SettingsStore::GetString(RewardedPlacementKey, "Rewarded_Android");
}

// Calls then once, at the next rewarded completion. It gets true only for the configured placement
// with COMPLETED; a SKIPPED ad gives false. A failed showing raises no event, so the wait goes on,
// and the returned token lets the caller end it.
engine::EventToken AdManager::WaitForNextRewardedAdEnd(const engine::Object* owner,
                                                       std::function<void(bool completed)> then) {
    // The handler needs its own token, which exists only once Add has returned; the shared value
    // is filled in afterwards.
    auto token = std::make_shared<engine::EventToken>(0);
    *token = OnRewardedAdCompleted.Add(
        owner, [token, then = std::move(then)](std::string placement, AdCompletionState state) {
            OnRewardedAdCompleted.Remove(*token);
            then(placement == ConfiguredRewardedPlacement() && state == AdCompletionState::COMPLETED);
        });
    return *token;
}

std::string AdManager::ConfiguredInterstitialPlacement() {
    return engine::SettingsStore::GetString(InterstitialPlacementKey, "Interstitial_Android");
}

void AdManager::OnCreate() {
    // Every manager stays and initialises: the title scene is built once per run, so there is one.
    Owner().GetWorld().KeepAlive(&Owner());
    InitializeAds();
}

void AdManager::InitializeAds() {
    // The flag is set by the success callback and not here, so a call after a failed start tries
    // again.
    if (initialized) return;
    // Every platform other than the iPhone uses the Android id.
    gameId = engine::DeviceInfo::Get()->IsIPhonePlayer() ? iosGameId : androidGameId;
    if (auto service = engine::AdService::Get())
        service->Initialize(gameId, testMode, engine::ServiceListener<engine::IAdInitListener>::Of(this));
}

void AdManager::ShowRewardedAd() {
    Show(rewardedPlacement);
}
void AdManager::ShowInterstitialAd() {
    Show(interstitialPlacement);
}

void AdManager::Show(const std::string& placementId) {
    // Neither the initialisation nor a loaded ad is checked: the service answers with its own failure.
    if (auto service = engine::AdService::Get())
        service->Show(placementId, engine::ServiceListener<engine::IAdShowListener>::Of(this));
}

void AdManager::LoadRewardedAd() {
    Load(rewardedPlacement);
}
void AdManager::LoadInterstitialAd() {
    Load(interstitialPlacement);
}

void AdManager::Load(const std::string& placementId) {
    // Requests made before initialisation are dropped, not queued; the routine started on success
    // makes the first ones.
    if (!initialized) return;
    if (auto service = engine::AdService::Get())
        service->Load(placementId, engine::ServiceListener<engine::IAdLoadListener>::Of(this));
}

void AdManager::OnInitializationComplete() {
    // Must be set before the loads run, as Load returns while it is false.
    initialized = true;
    Log::Info("Ad service initialization complete.");
    StartRoutine(LoadAdsNextFrame());
}

engine::Routine AdManager::LoadAdsNextFrame() {
    co_await engine::WaitFrame{};
    // The manager may have been destroyed or disabled during the frame waited; then nothing is
    // loaded.
    if (!IsAlive() || !Enabled()) co_return;
    LoadRewardedAd();
    LoadInterstitialAd();
}

// Leaves initialized false, so later loads still do nothing.
void AdManager::OnInitializationFailed(engine::AdInitError error, const std::string& message) {
    Log::Error(OneLine(engine::Format("Ad service initialization failed: {0} - {1}",
                                      {engine::AdInitErrorName(error), message})));
}

void AdManager::OnAdLoaded(const std::string& placementId) {
    Log::Info(OneLine("Ad Loaded: " + placementId));
}

// Only logs. The placement is requested again when a later showing of it fails.
void AdManager::OnAdFailedToLoad(const std::string& placementId, engine::AdLoadError error,
                                 const std::string& message) {
    Log::Error(OneLine(engine::Format("Failed to Load Ad {0}: {1} - {2}",
                                      {placementId, engine::AdLoadErrorName(error), message})));
}

void AdManager::OnShowFailure(const std::string& placementId, engine::AdShowError error,
                              const std::string& message) {
    Log::Error(OneLine(engine::Format("Failed to Show Ad {0}: {1} - {2}",
                                      {placementId, engine::AdShowErrorName(error), message})));
    // A failed showing may have found nothing loaded; without a new load the placement would stay dead.
    if (placementId == rewardedPlacement) LoadRewardedAd();
    if (placementId == interstitialPlacement) LoadInterstitialAd();
}

void AdManager::OnShowStart(const std::string& placementId) {
    Log::Info(OneLine("Ad Started: " + placementId));
}

void AdManager::OnShowClick(const std::string& placementId) {
    Log::Info(OneLine("Ad Clicked: " + placementId));
}

// A skipped rewarded ad still raises the event and loads the next one; only the reward line in the
// log is left out. An interstitial raises no event and is just loaded again.
void AdManager::OnShowComplete(const std::string& placementId, AdCompletionState state) {
    Log::Info(OneLine(engine::Format("Ad Completed: {0} - {1}", {placementId, StateText(state)})));
    const bool rewarded = placementId == rewardedPlacement;
    if (rewarded && state == AdCompletionState::COMPLETED) Log::Info("Reward the player now.");
    if (rewarded) {
        // Handlers run before the next ad is requested.
        OnRewardedAdCompleted.Raise(placementId, state);
        LoadRewardedAd();
    }
    if (placementId == interstitialPlacement) LoadInterstitialAd();
}
