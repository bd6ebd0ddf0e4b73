#pragma once
// The pointer and typed text as the interface sees them. Whoever owns the platform's events (the SDL
// platform, the input system, a scripted player) feeds it: BeginFrame() once per frame before the
// events of that frame, then the events. The event system reads it during the frame. A press and its
// release may come in one frame (a quick click); a second press in that frame waits for the next.
// Positions are screen pixels, origin at the bottom left, y up.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

enum class UiKey { Backspace, Submit, Cancel };

class UiInput {
public:
    static UiInput& Main();

    // Feeding.
    void BeginFrame();
    void MovePointer(Vec2 screen);
    void PressPointer(Vec2 screen);
    void ReleasePointer(Vec2 screen);
    void Scroll(float wheelDelta);
    void TypeText(const std::string& utf8);
    void PressKey(UiKey key);
    // The pointer left the window (or never entered it): nothing is under it.
    void LosePointer();

    // Reading.
    bool HasPointer() const { return hasPointer_; }
    Vec2 PointerPosition() const { return position_; }
    bool PointerHeld() const { return held_; }
    bool PressedThisFrame() const { return pressed_; }
    bool ReleasedThisFrame() const { return released_; }
    // Where the pointer was when pressed this frame (a press and release in one frame may move it).
    Vec2 PressPosition() const { return pressPosition_; }
    float ScrollDelta() const { return scroll_; }
    const std::string& TypedText() const { return typed_; }
    const std::vector<UiKey>& Keys() const { return keys_; }

    // Set while a text field has the focus: the platform opens text entry (the phone's keyboard).
    bool WantsTextInput() const { return wantsText_; }
    void SetWantsTextInput(bool wants) { wantsText_ = wants; }

    void Reset();

private:
    enum class PointerStep { Move, Press, Release, Lose };
    // True when the step waits for the next frame.
    bool Later(PointerStep step, Vec2 at);

    bool hasPointer_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    float scroll_ = 0.0f;
    std::string typed_;
    std::vector<UiKey> keys_;
    bool wantsText_ = false;
    std::vector<std::pair<PointerStep, Vec2>> later_;
};

} // namespace engine
