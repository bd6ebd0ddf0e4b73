#pragma once
// The video platform app's channel model and its statistics and monetization pages.
#include <vector>

namespace engine {
class SceneObject;
class World;
} // namespace engine

class Monetization;
class StatsManager;

namespace scenes {

struct VidnookModel {
    StatsManager* stats = nullptr;
    Monetization* monetization = nullptr;
    engine::SceneObject* statisticsPage = nullptr;
    engine::SceneObject* monetizationPage = nullptr;
};

// Each page stretches over its parent and carries a CanvasGroup, so a page holder shows and hides it by
// the group; the components it drives live on their own objects and keep running while it is hidden.

// The "Analytics" page: one card per lifetime total, wired to the statistics labels.
engine::SceneObject* BuildStatisticsPage(engine::World& world, engine::SceneObject* parent,
                                         StatsManager& stats);

// The "Monetize" page: one card per stream in stream order, with its locked and unlocked views, wired to
// every per-stream field. Thresholds come from the component's unlockSubs, so set those first.
engine::SceneObject* BuildMonetizationPage(engine::World& world, engine::SceneObject* parent,
                                           Monetization& monetization);

struct VidnookPageTab {
    const char* caption;
    engine::SceneObject* page;
};

// A strip of tab buttons along the parent's top edge (named "<caption>Tab"); each shows its own page
// and hides the others. The first page shows at start.
engine::SceneObject* BuildVidnookPageTabs(engine::World& world, engine::SceneObject* parent,
                                          const std::vector<VidnookPageTab>& tabs);

// The channel's statistics and monetization components, on objects of their own under parent that stay
// active (the load waits for both to be active), plus both pages stretched over the same parent, both
// shown until a tab bar takes them over. Call it inside a scene builder or World::Instantiate so the
// components start with their fields set.
VidnookModel BuildVidnookModel(engine::World& world, engine::SceneObject* parent);

} // namespace scenes
