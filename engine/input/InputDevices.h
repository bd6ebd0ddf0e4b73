#pragma once
// What the game reads from the devices each frame. Positions are screen pixels, origin bottom left.
#include <bitset>
#include <string>

#include "engine/core/Vec.h"
#include "engine/input/Key.h"

namespace engine {

struct ButtonState {
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

struct MouseState {
    bool present = false;
    Vec2 position;
    Vec2 delta;  // this frame
    Vec2 scroll; // this frame
    ButtonState leftButton;
    ButtonState rightButton;
    ButtonState middleButton;
};

struct TouchState {
    ButtonState press;
    Vec2 position;
    Vec2 startPosition;
    Vec2 delta; // this frame
    long long touchId = 0;
};

struct TouchscreenState {
    bool present = false;
    TouchState primaryTouch;
    int activeTouches = 0;
};

// The pointer device used last (mouse or touchscreen).
struct PointerState {
    bool present = false;
    ButtonState press;
    Vec2 position;
    Vec2 delta;
};

struct KeyboardState {
    bool present = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> down;
    std::bitset<static_cast<std::size_t>(Key::Count)> downThisFrame;
    std::bitset<static_cast<std::size_t>(Key::Count)> upThisFrame;
    std::string textThisFrame; // UTF-8 typed this frame

    bool IsPressed(Key k) const { return down.test(static_cast<std::size_t>(k)); }
    bool WasPressedThisFrame(Key k) const { return downThisFrame.test(static_cast<std::size_t>(k)); }
    bool WasReleasedThisFrame(Key k) const { return upThisFrame.test(static_cast<std::size_t>(k)); }
};

enum class MouseButton { Left, Right, Middle };

enum class InputEventType {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseScroll,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    Text
};

// One platform event, already in screen pixels with the origin bottom left.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    Vec2 position; // pointer position, or the scroll amount for MouseScroll
    MouseButton button = MouseButton::Left;
    long long touchId = 0;
    Key key = Key::None;
    std::string text;
};

} // namespace engine
