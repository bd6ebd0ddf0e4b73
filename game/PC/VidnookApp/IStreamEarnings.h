#pragma once
// What the channel's statistics need of the earning streams: their summed earnings, and a fresh look at
// which streams the channel's subscribers have unlocked. Monetization is the one implementation; the
// statistics see only this, since the streams read the statistics' subscriber count in turn.
#include "engine/core/Component.h"

class IStreamEarnings : public engine::Component {
public:
    virtual float GetTotalEarnings() const = 0;
    virtual void UpdateLockedPanels() = 0;
};
