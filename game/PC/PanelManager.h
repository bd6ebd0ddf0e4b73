#pragma once
// A tab bar: one tab per page, the selected tab drawn with the shared active sprite and every other tab
// with its own. Pages show and hide by their groups.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

struct NavItem {
    std::string name;
    engine::Handle<engine::Button> navButton;  // required
    engine::Handle<engine::CanvasGroup> panel; // may be empty
    // Taken from the tab's image at start.
    engine::SpritePtr defaultSprite;
};

class PanelManager : public engine::Component {
public:
    std::vector<NavItem> navItems;
    std::string defaultPanelName;
    engine::SpritePtr activeSprite;

    // Selects every item whose name is exactly this one (case matters); all others are deselected.
    void ShowPanel(const std::string& name);

    void OnStart() override;

private:
    static void SetPanelState(engine::CanvasGroup* panel, bool shown);
    void SetItemState(NavItem& item, bool selected);
};
