#pragma once
// The live panel's badge: "LIVE" while the video plays; once it has ended, a muted "ENDED", and the viewer
// count is put away, so the panel never shows an audience that has gone home.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"

namespace engine {
class Image;
class Label;
class SceneObject;
} // namespace engine

class PostPanelController;

class LiveBadge : public engine::Component {
public:
    engine::Handle<PostPanelController> panel;
    engine::Handle<engine::Image> badgeImage;
    engine::Handle<engine::Label> badgeText;
    // Shown only while the video plays: the viewer count and its icon.
    std::vector<engine::Handle<engine::SceneObject>> viewerCount;
    engine::Color liveColor = engine::Color::White();
    engine::Color endedColor = engine::Color::White();
    std::string liveText = "LIVE";
    std::string endedText = "ENDED";

    void OnFrame() override;

    // Whether the panel's video has ended (it stays so until the next video starts).
    bool Ended() const;
};
