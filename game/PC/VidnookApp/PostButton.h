#pragma once
// One post button per video length: starts a live video of its row on the live post panel, reopens the
// panel while its video runs in the background, and after its video has ended cools down, showing the
// time left. A cooldown is a point in UTC time, so it runs on while the game is closed. While any video
// runs, every other post button is disabled.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"

namespace engine {
class Button;
class Label;
} // namespace engine

class IPostPanel;

class PostButton : public engine::Component {
public:
    int configIndex = 0;
    engine::Handle<IPostPanel> panelController;
    float cooldownTime = 10.0f;
    engine::Handle<engine::Label> cooldownText;

    // This button's video runs with its panel in the background.
    bool isBackground = false;

    // Every post button, in creation order: the live list, not a copy.
    static const std::vector<PostButton*>& GetAllButtons() { return allButtons; }
    static PostButton* FindByConfigIndex(int index);
    // A video of that row resumed after a restart: its button becomes the running one.
    static void MarkResumed(int index);
    static engine::Handle<PostButton> lastActivatedButton;
    static bool aVideoIsPlaying;

    int GetConfigIndex() const { return configIndex; }
    void StartCooldown();
    void SetCooldownRemainingSeconds(float seconds);
    // Restores a saved cooldown end; 0 or less, or beyond the last representable time, changes nothing.
    void SetCooldownEndTime(int64_t ticks);
    // The cooldown end if it lies in the future, else 0.
    int64_t GetCooldownEndTimeTicks() const;

    bool IsCooldown() const { return isCooldown; }
    float CooldownRemaining() const { return cooldownRemaining; }
    // The label for a remaining time: "0:10", "4:59", "1:02:05" (rounded up to whole seconds).
    static std::string FormatCooldown(float secondsLeft);

    ~PostButton() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnClick();
    void OnPanelBack();
    void OnVideoCompleted();
    void OnPanelClosed();
    bool IsLastActivated() const { return lastActivatedButton.Get() == this; }
    void Forget();

    static std::vector<PostButton*> allButtons;

    engine::Handle<engine::Button> button;
    engine::DateTime cooldownEndTime;
    bool isCooldown = false;
    float cooldownRemaining = 0.0f;
};
