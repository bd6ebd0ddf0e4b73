#pragma once
// The video platform app's channel model and its statistics and monetization pages.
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

// The "Analytics" page: one card per lifetime total, wired to the statistics labels.
engine::SceneObject* BuildStatisticsPage(engine::World& world, engine::SceneObject* parent,
                                         StatsManager& stats);

// The "Monetize" page: one card per stream in stream order, with its locked and unlocked views, wired to
// every per-stream field. Thresholds come from the component's unlockSubs, so set those first.
engine::SceneObject* BuildMonetizationPage(engine::World& world, engine::SceneObject* parent,
                                           Monetization& monetization);

// The channel's statistics and monetization components, on objects of their own under parent that stay
// active (the load waits for both to be active), plus both pages under the same parent. Call it inside a
// scene builder or World::Instantiate so the components start with their fields set.
VidnookModel BuildVidnookModel(engine::World& world, engine::SceneObject* parent);

} // namespace scenes
