#pragma once
// The overlay settings panel and its four social links. Each link opens in the browser every time; its
// first opening pays a one-time reward and hides the link's reward tag a moment later. The claim marks
// live in the settings store; the save that holds a reward's credit holds its claim too.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class UISettings : public engine::Component {
public:
    static constexpr int LinkCount = 4;
    static constexpr float REWARD_AMOUNT = 500.0f;
    static constexpr float PANEL_DISABLE_DELAY = 2.5f;

    // The game's accounts, in the order of the buttons; the scene fills them from the settings store.
    std::array<std::string, LinkCount> urls;
    std::array<std::string, LinkCount> prefsKeys = {"UISettings_YouTubeClaimed",
                                                    "UISettings_InstagramClaimed",
                                                    "UISettings_DiscordClaimed", "UISettings_XClaimed"};

    engine::Handle<engine::SceneObject> settingsPanel;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> backButton;
    std::array<engine::Handle<engine::Button>, LinkCount> socialButtons;
    std::array<engine::Handle<engine::SceneObject>, LinkCount> socialPanels;

    void OnStart() override;

    void SetPanelActive(bool active);
    void SetSettingsButtonInteractable(bool interactable);

    bool IsClaimed(int index) const { return claimed_[index]; }

private:
    void OnSocialButtonClicked(engine::Handle<engine::SceneObject> panel, const std::string& url, int index);
    engine::Routine DisablePanelAfterDelay(engine::Handle<engine::SceneObject> panel);

    std::array<bool, LinkCount> claimed_{};
};
