#pragma once
// Connects the game to the advertising service: initialises it, keeps the rewarded and interstitial
// placements loaded and shows them on request. Every end of a rewarded showing, whatever its outcome, is
// announced through OnRewardedAdCompleted; whoever asked for the ad grants its own reward from there.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The service's completion state of a showing, passed through unchanged.
enum class AdCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

const char* AdCompletionStateName(AdCompletionState state);

class AdManager : public engine::Component {
public:
    // (placement id, completion state) at the end of every showing of the rewarded placement.
    static engine::Event<std::string, AdCompletionState> OnRewardedAdCompleted;

    void ShowRewardedAd();
};
