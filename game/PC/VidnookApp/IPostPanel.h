#pragma once
// What a post button needs of the live post panel: show a row's video, bring a running one back, and
// hear how the panel's video ends. The buttons see only this, so the panel's session code can find the
// buttons when it restores a video after a restart without the two including each other.
#include "engine/core/Event.h"

struct VideoConfig;

class IPostPanel {
public:
    virtual ~IPostPanel() = default;

    // The session's video ended and was counted; the panel went to the background while its video runs;
    // the panel was closed with no video running, or its video was dropped.
    engine::Event<> onVideoCompleted;
    engine::Event<> onBack;
    engine::Event<> onPanelClosed;

    virtual void Show(const VideoConfig& config) = 0;
    virtual void Reopen() = 0;
};
