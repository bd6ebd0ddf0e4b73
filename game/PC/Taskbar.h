#pragma once
// The computer screen's taskbar: clock and date, the network and battery icons, the start menu with its
// app search, and the shutdown that sends the character away from the desk. The screen's root keeps
// running while hidden: it hides by its group, so the clock and the apps behind it carry on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class InputField;
class Label;
class SceneObject;
} // namespace engine

class Taskbar : public engine::Component {
public:
    engine::Handle<engine::Label> timeText;
    engine::Handle<engine::Label> dateText;
    engine::Handle<engine::Label> noAppsFoundText;
    engine::Handle<engine::Image> wifiIcon;
    engine::Handle<engine::Image> batteryIcon;
    std::vector<engine::SpritePtr> wifiSprites;    // 0 offline, 1 online
    std::vector<engine::SpritePtr> batterySprites; // 0 lowest .. 4 full or unknown
    float timeUpdateInterval = 1.0f;
    float statusUpdateInterval = 5.0f;
    engine::Handle<engine::Button> startMenuButton;
    engine::Handle<engine::Button> shutdownButton;
    engine::Handle<engine::SceneObject> startMenuPanel;
    engine::Handle<engine::SceneObject> pcUIRoot;
    engine::Handle<engine::InputField> searchInputField;
    // One child per app entry; a child's object name is what the search matches.
    engine::Handle<engine::SceneObject> appsContainer;

    // Shows the screen at the next timer pass, never inside the caller.
    void OpenUI();
    // Closes the screen without the tutorial test and without moving the character.
    void ShutdownUI();

    // The battery percentage as the icon reads it: single-precision, halves to even.
    static int BatteryPercent(float level);
    // The battery sprite for a level; unknown (negative) levels show the full icon.
    static int BatterySpriteIndex(float level);

    void OnStart() override;

private:
    void UpdateTime();
    void UpdateStatus();
    void TogglePanel(engine::SceneObject* panel);
    void ToggleStartMenu();
    void ShutdownPCUI();
    static void SetCanvasGroup(engine::CanvasGroup* group, bool shown);
    void FilterApps(const std::string& text);
    void OnAppClicked();
    void ShowUIPanel();
    bool InPcTutorial() const;

    engine::Handle<engine::Component> tutorial_;
    engine::Handle<engine::CanvasGroup> rootGroup_;
};
