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
    // What waited for this frame comes first; a further second press waits again.
    std::vector<std::pair<PointerStep, Vec2>> waiting;
    waiting.swap(later_);
    for (const auto& [step, at] : waiting) {
        switch (step) {
        case PointerStep::Move:
            MovePointer(at);
            break;
        case PointerStep::Press:
            PressPointer(at);
            break;
        case PointerStep::Release:
            ReleasePointer(at);
            break;
        case PointerStep::Lose:
            LosePointer();
            break;
        }
    }
}

bool UiInput::Later(PointerStep step, Vec2 at) {
    // The event system takes one press and one release a frame, so a second click in one frame (two
    // quick taps between frames) waits for the next frame, and what followed it waits behind it.
    if (later_.empty() && !(step == PointerStep::Press && pressed_)) return false;
    later_.emplace_back(step, at);
    return true;
}

void UiInput::MovePointer(Vec2 screen) {
    if (Later(PointerStep::Move, screen)) return;
    hasPointer_ = true;
    position_ = screen;
}

void UiInput::PressPointer(Vec2 screen) {
    if (Later(PointerStep::Press, screen)) return;
    hasPointer_ = true;
    position_ = screen;
    held_ = true;
    pressed_ = true;
    pressPosition_ = screen;
}

void UiInput::ReleasePointer(Vec2 screen) {
    if (Later(PointerStep::Release, screen)) return;
    hasPointer_ = true;
    position_ = screen;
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
    if (Later(PointerStep::Lose, {})) return;
    if (held_) released_ = true;
    held_ = false;
    hasPointer_ = false;
}

void UiInput::Reset() {
    *this = UiInput();
}

} // namespace engine
