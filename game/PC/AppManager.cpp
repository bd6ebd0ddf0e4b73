/*
 * Hiding a window here means clearing its group's alpha, interactable and blocksRaycasts together.
 * Start hides every listed window, and opening sweeps the same list, turning one on and the rest
 * off.
 */
#include "game/PC/AppManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/House/IRoomTutorial.h"

void AppManager::OnStart() {
    tutorial_ = dynamic_cast<engine::Component*>(Owner().GetWorld().FindFirst<IRoomTutorial>());
    for (auto& panel : allPanels) {
        if (panel) SetPanelState(*panel, false);
    }
}

void AppManager::OpenAppByReference(engine::CanvasGroup* panel) {
    // The handle holds a plain Component, so the interface is recovered by a cast; with no
    // tutorial the cast gives null and opening goes ahead.
    auto* tutorial = dynamic_cast<IRoomTutorial*>(tutorial_.Get());
    if (tutorial && tutorial->IsInPcTutorialActive()) return;
    for (auto& listed : allPanels) {
        // A null panel matches no entry, so every listed window is hidden.
        if (listed) SetPanelState(*listed, panel && listed.Is(panel));
    }
}

void AppManager::CloseApp(engine::CanvasGroup* panel) {
    if (panel) SetPanelState(*panel, false);
}

void AppManager::SetPanelState(engine::CanvasGroup& panel, bool shown) {
    panel.alpha = shown ? 1.0f : 0.0f;
    panel.interactable = shown;
    panel.blocksRaycasts = shown;
}
