/*
 * Coordinates the post buttons through static state: aVideoIsPlaying blocks new videos on all of
 * them, and lastActivatedButton tells whose video the panel's events concern. A click hands the
 * row's config to the panel; the handlers for the panel's events ignore them unless
 * IsLastActivated holds. Completion stores a UTC end time, from which OnFrame derives the cooldown
 * flag, the seconds left and the label. A button joins allButtons in OnCreate and leaves it in
 * Forget.
 */
#include "game/PC/VidnookApp/PostButton.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/MathUtil.h"
#include "game/PC/VidnookApp/IPostPanel.h"
#include "game/PC/VidnookApp/VideoConfigs.h"

// Raw, non-owning pointers: a button must be erased before its memory goes.
std::vector<PostButton*> PostButton::allButtons;
engine::Handle<PostButton> PostButton::lastActivatedButton;
bool PostButton::aVideoIsPlaying = false;

// If two buttons share an index, the one created first wins.
PostButton* PostButton::FindByConfigIndex(int index) {
    for (PostButton* b : allButtons) {
        if (b->IsAlive() && b->configIndex == index) return b;
    }
    return nullptr;
}

// Sets the same shared state as a click but does not call Show. If no button has the row, nothing
// changes.
void PostButton::MarkResumed(int index) {
    if (PostButton* b = FindByConfigIndex(index)) {
        lastActivatedButton = b;
        aVideoIsPlaying = true;
    }
}

PostButton::~PostButton() {
    Forget();
}

void PostButton::OnCreate() {
    allButtons.push_back(this);
}

void PostButton::OnStart() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, &PostButton::OnClick);
    if (IPostPanel* panel = panelController.Get()) {
        panel->onBack.Add(this, &PostButton::OnPanelBack);
        panel->onVideoCompleted.Add(this, &PostButton::OnVideoCompleted);
        panel->onPanelClosed.Add(this, &PostButton::OnPanelClosed);
    }
}

void PostButton::OnDestroy() {
    Forget();
}

// Called by OnDestroy and again by the destructor, so each step has to tolerate having been done
// already.
void PostButton::Forget() {
    std::erase(allButtons, this);
    // The static slot must not name a button that is gone.
    if (lastActivatedButton.Raw() == this) lastActivatedButton.Reset();
    if (IPostPanel* panel = panelController.Get()) {
        panel->onBack.RemoveAllOf(this);
        panel->onVideoCompleted.RemoveAllOf(this);
        panel->onPanelClosed.RemoveAllOf(this);
    }
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(this, &PostButton::OnClick);
    button.Reset();
}

void PostButton::OnFrame() {
    const engine::DateTime now = engine::Clock::UtcNow();
    // Recomputed from the end time, so a restored cooldown takes effect here without its setter
    // touching the flag.
    isCooldown = cooldownEndTime > now;
    cooldownRemaining =
        isCooldown ? static_cast<float>(engine::DateTime::TotalSecondsBetween(now, cooldownEndTime)) : 0.0f;

    // A background button stays clickable while a video plays, because its click reopens the
    // panel.
    if (engine::Button* b = button.Get()) b->interactable = isBackground || (!aVideoIsPlaying && !isCooldown);

    if (engine::Label* label = cooldownText.Get()) {
        if (isBackground) {
            label->text = "Open";
        } else if (isCooldown && cooldownRemaining > 0.0f) {
            label->text = FormatCooldown(cooldownRemaining);
        } else {
            label->text = "Post";
        }
    }
}

std::string PostButton::FormatCooldown(float secondsLeft) {
    // Rounding up keeps "0:01" on show until the time is over; 59.2 seconds becomes 60 and reads
    // "1:00".
    const int total = engine::CeilToInt(std::max(0.0f, secondsLeft));
    // A cooldown of a day or more (only after the clock was moved) counts its hours on past 24.
    const int hours = total / 3600;
    const int minutes = total / 60 % 60;
    const int seconds = total % 60;
    if (hours > 0) return engine::Format("{0}:{1:D2}:{2:D2}", {hours, minutes, seconds});
    return engine::Format("{0}:{1:D2}", {minutes, seconds});
}

void PostButton::OnClick() {
    // Must come before the playing check, which would otherwise reject the click, as the
    // background video still counts as playing.
    if (isBackground) {
        if (IPostPanel* panel = panelController.Get()) panel->Reopen();
        isBackground = false;
        return;
    }
    // Interactable is only refreshed once per frame, so the state is tested again here.
    if (isCooldown || aVideoIsPlaying) return;
    IPostPanel* panel = panelController.Get();
    // Leaves before the shared flag is set; otherwise the buttons would stay blocked with no video
    // started.
    if (!panel || configIndex < 0 || configIndex >= VideoConfigs::Count) return;
    // Set before Show, so an event raised during that call would already find its button.
    lastActivatedButton = this;
    aVideoIsPlaying = true;
    panel->Show(VideoConfigs::configs[static_cast<size_t>(configIndex)]);
}

void PostButton::OnPanelBack() {
    // The playing flag stays set, so the other buttons remain disabled.
    if (IsLastActivated()) isBackground = true;
}

void PostButton::OnVideoCompleted() {
    if (!IsLastActivated()) return;
    isBackground = false;
    aVideoIsPlaying = false;
    StartCooldown();
}

void PostButton::OnPanelClosed() {
    // Closing only releases the buttons; it neither starts a cooldown nor ends one.
    if (IsLastActivated()) aVideoIsPlaying = false;
}

void PostButton::StartCooldown() {
    cooldownEndTime = engine::Clock::UtcNow().AddSeconds(cooldownTime);
    // Set at once, so a click before the next OnFrame is already refused.
    isCooldown = true;
    engine::Log::Info(engine::Format("[PostButton] Started cooldown for configIndex {0}: {1:O}",
                                     {configIndex, cooldownEndTime}));
}

void PostButton::SetCooldownRemainingSeconds(float seconds) {
    const engine::DateTime now = engine::Clock::UtcNow();
    if (seconds > 0.0f) {
        cooldownEndTime = now.AddSeconds(seconds);
        isCooldown = true;
    } else {
        cooldownEndTime = now;
        isCooldown = false;
    }
}

void PostButton::SetCooldownEndTime(int64_t ticks) {
    // A tick count past the last representable time comes only from a damaged or edited save.
    if (ticks <= 0 || ticks > engine::DateTime::MaxTicks) return;
    cooldownEndTime = engine::DateTime(ticks, engine::DateTimeKind::Utc);
    engine::Log::Info(engine::Format("[PostButton] Restored cooldownEndTime for configIndex {0}: {1:O}",
                                     {configIndex, cooldownEndTime}));
}

int64_t PostButton::GetCooldownEndTimeTicks() const {
    // Asks the clock rather than isCooldown, so the answer does not depend on OnFrame having run.
    // SetCooldownEndTime ignores the 0 given for an expired cooldown.
    return cooldownEndTime > engine::Clock::UtcNow() ? cooldownEndTime.Ticks() : 0;
}
