#pragma once
// Connects the game to the advertising service: initialises it, keeps the rewarded and interstitial
// placements loaded and shows them on request. Every end of a rewarded showing, whatever its outcome, is
// announced through OnRewardedAdCompleted; whoever asked for the ad grants its own reward from there.
// It reports everything only to the log. Kept alive across the scene switch.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/AdService.h"

// The service's completion state of a showing, passed through unchanged.
using AdCompletionState = engine::AdCompletionState;

const char* AdCompletionStateName(AdCompletionState state);

class AdManager : public engine::Component,
                  public engine::IAdInitListener,
                  public engine::IAdLoadListener,
                  public engine::IAdShowListener {
public:
    // Settings keys; the title scene copies the ids and the test mode into the fields below.
    static constexpr const char* AndroidGameIdKey = "Ads.GameId.Android";
    static constexpr const char* IPhoneGameIdKey = "Ads.GameId.iPhone";
    static constexpr const char* TestModeKey = "Ads.TestMode";
    static constexpr const char* RewardedPlacementKey = "Ads.Placement.Rewarded";
    static constexpr const char* InterstitialPlacementKey = "Ads.Placement.Interstitial";
    static constexpr const char* DefaultAndroidGameId = "5810331";
    static constexpr const char* DefaultIPhoneGameId = "5810330";

    // (placement id, completion state) at the end of every showing of the rewarded placement.
    static engine::Event<std::string, AdCompletionState> OnRewardedAdCompleted;
    // The rewarded placement every manager uses; listeners of the event compare with it.
    static std::string ConfiguredRewardedPlacement();
    // One wait for the next end of a rewarded showing, whoever asked for it: `then` runs once, with whether
    // that showing of the configured rewarded placement was completed, and the wait is gone. One end settles
    // every wait pending then. The wait goes with `owner`; the token removes it sooner.
    static engine::EventToken WaitForNextRewardedAdEnd(const engine::Object* owner,
                                                       std::function<void(bool completed)> then);
    static std::string ConfiguredInterstitialPlacement();

    std::string androidGameId = DefaultAndroidGameId;
    std::string iosGameId = DefaultIPhoneGameId;
    bool testMode = false;
    std::string gameId;
    const std::string rewardedPlacement = ConfiguredRewardedPlacement();
    const std::string interstitialPlacement = ConfiguredInterstitialPlacement();
    bool initialized = false;

    void InitializeAds();
    void ShowRewardedAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void LoadInterstitialAd();

    void OnCreate() override;

    // The service's callbacks.
    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdInitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::AdLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placementId, engine::AdShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, AdCompletionState state) override;

private:
    engine::Routine LoadAdsNextFrame();
    void Load(const std::string& placementId);
    void Show(const std::string& placementId);
};
