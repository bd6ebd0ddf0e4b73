/*
 * Folds pointer, wheel, text and key events into state read during a frame. Press and release
 * edges, scroll, text and keys last until the next BeginFrame, while the position and held state
 * carry over.
 */
#include "engine/ui/UiInput.h"

namespace engine {

UiInput& UiInput::Main() {
    static UiInput input;
    return input;
}

void UiInput::BeginFrame() {
    pressed_ = false;
    released_ = false;
    scroll_ = 0.0f;
    typed_.clear();
    keys_.clear();
}

void UiInput::MovePointer(Vec2 screen) {
    hasPointer_ = true;
    position_ = screen;
}

void UiInput::PressPointer(Vec2 screen) {
    MovePointer(screen);
    held_ = true;
    pressed_ = true;
    pressPosition_ = screen;
}

void UiInput::ReleasePointer(Vec2 screen) {
    MovePointer(screen);
    // A release without a held press still moves the pointer but reports no released edge.
    if (!held_) return;
    held_ = false;
    released_ = true;
}

void UiInput::Scroll(float wheelDelta) {
    scroll_ += wheelDelta;
}

void UiInput::TypeText(const std::string& utf8) {
    typed_ += utf8;
}

void UiInput::PressKey(UiKey key) {
    keys_.push_back(key);
}

void UiInput::LosePointer() {
    // Losing the pointer mid-press counts as a release, so a press never ends unreported.
    if (held_) released_ = true;
    held_ = false;
    hasPointer_ = false;
}

void UiInput::Reset() {
    *this = UiInput();
}

} // namespace engine
