#include "game/Monetization/AdManager.h"

engine::Event<std::string, AdCompletionState> AdManager::OnRewardedAdCompleted;

const char* AdCompletionStateName(AdCompletionState state) {
    switch (state) {
    case AdCompletionState::SKIPPED: return "SKIPPED";
    case AdCompletionState::COMPLETED: return "COMPLETED";
    case AdCompletionState::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

// No advertising service is connected yet: a request shows nothing and so ends nothing.
void AdManager::ShowRewardedAd() {}
