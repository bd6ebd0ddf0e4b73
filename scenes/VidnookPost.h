#pragma once
// The video platform app's "Post" page (one post button per video length) and the live post panel that
// covers it while a video runs.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class PostPanelController;

namespace scenes {

// Builds both under content, which must stay active (the load waits for the post buttons and the live
// panel). The panel takes the channel's Monetization from the same app host when there is one. Call it
// inside a scene builder or World::Instantiate so the components start with their fields set.
PostPanelController* BuildVidnookPost(engine::World& world, engine::SceneObject* content);

} // namespace scenes
