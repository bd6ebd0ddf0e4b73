#pragma once
// One item of the shop's catalogue: its views, its price and the rewarded ads that unlock it instead.
// Every reference may be empty and is then skipped.
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Slider;
} // namespace engine

struct ShopItem {
    engine::Handle<engine::Button> buyButton;      // hidden once purchased
    engine::Handle<engine::Button> watchAdsButton; // interactive while ads are still needed
    engine::Handle<engine::Label> adsWatchedText;  // "{watched}/{required}"
    engine::Handle<engine::Slider> adsWatchedSlider;
    int requiredAdsToUnlock = 0;
    engine::Handle<engine::SceneObject> itemPanel;      // the offer, hidden once purchased
    engine::Handle<engine::SceneObject> purchasedPanel; // shown once purchased
    // The room objects shown once purchased: itemsToEnable when it has entries, else itemToEnable.
    engine::Handle<engine::SceneObject> itemToEnable;
    std::vector<engine::Handle<engine::SceneObject>> itemsToEnable;
    int price = 0; // DC

    // Rewarded ads credited so far; set from the save at start, not scene data.
    int currentAdsWatched = 0;
};
