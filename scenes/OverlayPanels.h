#pragma once
#include "engine/core/Handle.h"

namespace engine {
class Button;
class World;
} // namespace engine

namespace scenes {

// The room's four overlay buttons, top to bottom, for whoever lays out the side column beside them.
struct OverlayButtons {
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> inboxButton;
    engine::Handle<engine::Button> calendarButton;
    engine::Handle<engine::Button> feedbackButton;
};

// The settings keys of the configured addresses and form field names (README lists them).
inline constexpr const char* FeedbackFormUrlKey = "Feedback.FormUrl";
inline constexpr const char* FeedbackProbeUrlKey = "Feedback.ProbeUrl";

// The overlay buttons at the room's right edge and their four panels: settings with the social links, the
// inbox, the daily reward and the feedback form.
OverlayButtons BuildOverlayPanels(engine::World& world);

} // namespace scenes
