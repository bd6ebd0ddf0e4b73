#pragma once
// Keeps at most one app window of the desktop showing. Windows show and hide by their groups, so the
// apps behind a hidden window keep running.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
} // namespace engine

class AppManager : public engine::Component {
public:
    // One group per app window; every entry set.
    std::vector<engine::Handle<engine::CanvasGroup>> allPanels;

    // Shows exactly this window; a group that is not listed leaves every window hidden. The tutorial's
    // in-computer step blocks it.
    void OpenAppByReference(engine::CanvasGroup* panel);
    // Hides the window, also during the tutorial.
    void CloseApp(engine::CanvasGroup* panel);

    void OnStart() override;

private:
    static void SetPanelState(engine::CanvasGroup& panel, bool shown);

    engine::Handle<engine::Component> tutorial_;
};
