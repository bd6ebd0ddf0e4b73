#pragma once
// The side column of the room's overlay: a toggle for the stats and money panels, shortcuts that walk the
// character to the desk, the bed, the fridge and the cupboard, the camera-mode switch, and the buttons of
// the overlay panels. Its pictures follow the room only at a refresh, which the player, the inventories
// and the computer screen call after every change; while the first-run tutorial runs, a refresh hides
// every button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class SidePanels : public engine::Component {
public:
    // Reads as empty once the side panels are gone, so a late refresh touches nothing.
    static engine::Handle<SidePanels> Instance;
    static constexpr const char* StatsKey = "SidePanels.StatsVisible";

    engine::Handle<engine::SceneObject> statsPanel;
    engine::Handle<engine::SceneObject> moneyPanel;
    engine::Handle<engine::SceneObject> inventoryPanel;

    engine::Handle<engine::Button> statsToggleButton;
    engine::Handle<engine::Button> pcButton;
    engine::Handle<engine::Button> bedButton;
    engine::Handle<engine::Button> foodButton;
    engine::Handle<engine::Button> inventoryButton;
    engine::Handle<engine::Button> inventoryCloseButton;
    engine::Handle<engine::Button> cameraButton;
    // Pressed through their own panels; the column only hides and shows them with the tutorial.
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> inboxButton;
    engine::Handle<engine::Button> calendarButton;
    engine::Handle<engine::Button> feedbackButton;

    engine::SpritePtr cameraModeOnSprite, cameraModeOffSprite;
    engine::SpritePtr statsOnSprite, statsOffSprite;
    engine::SpritePtr inventoryOnSprite, inventoryOffSprite;
    engine::SpritePtr pcOnSprite, pcOffSprite;
    engine::SpritePtr bedOnSprite, bedOffSprite;
    engine::SpritePtr foodOnSprite, foodOffSprite;
    engine::SpritePtr emptyButtonSprite;

    // The refresh: tutorial hiding, then every picture and the two present-furniture rules.
    void UpdateAllToggleButtonSprites();
    void ToggleStatsPanel();
    void OpenInventoryPanel();
    void CloseInventoryPanel();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void ToggleFurnitureByTag(const std::string& tag);
    void ToggleCameraMode();
    bool IsFurnitureActive(const std::string& tag) const;
    bool ButtonsVisible() const;
    static void SetPicture(engine::Button* button, const engine::SpritePtr& on, const engine::SpritePtr& off,
                           bool state);
    void ApplyPresentRule(engine::Button* button, const std::string& tag, const engine::SpritePtr& on,
                          const engine::SpritePtr& off);
};
