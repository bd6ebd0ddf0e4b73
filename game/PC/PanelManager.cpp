/*
 * Tab clicks and the default page at start both go through ShowPanel, which selects or deselects
 * each item in one pass, so a name that matches no item leaves every page hidden.
 */
#include "game/PC/PanelManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void PanelManager::OnStart() {
    // All tabs' own sprites are read before the first ShowPanel, which overwrites the selected
    // tab's image with the active sprite.
    for (NavItem& item : navItems) {
        if (!item.navButton) continue;
        if (engine::Image* image = item.navButton->TargetImage()) item.defaultSprite = image->sprite;
    }
    for (NavItem& item : navItems) {
        if (!item.navButton) continue;
        const std::string name = item.name;
        item.navButton->onClick.AddListener(this, [this, name] { ShowPanel(name); });
    }
    ShowPanel(defaultPanelName);
}

void PanelManager::ShowPanel(const std::string& name) {
    for (NavItem& item : navItems)
        SetItemState(item, item.name == name);
}

void PanelManager::SetPanelState(engine::CanvasGroup* panel, bool shown) {
    if (!panel) return;
    // Alpha alone would leave an invisible page still catching clicks.
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->interactable = shown;
    panel->blocksRaycasts = shown;
}

void PanelManager::SetItemState(NavItem& item, bool selected) {
    SetPanelState(item.panel.Get(), selected);
    if (!item.navButton) return;
    if (engine::Image* image = item.navButton->TargetImage())
        image->sprite = selected ? activeSprite : item.defaultSprite;
}
