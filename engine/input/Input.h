#pragma once
// Device state for the frame: mouse, primary touch, the current pointer and the keyboard, in screen
// pixels with the origin bottom left. Platform events are queued as they arrive and applied at the top
// of the next frame, before any component runs; enabled input actions hear each event right after the
// devices have taken it in, so a handler already sees the press that caused it. A button changes at most
// once a frame: the release of a press made in the same frame (a quick click) waits for the next frame, so
// every frame-by-frame reader sees the press held for one frame and then its release.
//
// On the desktop the left mouse button also drives the primary touch (on by default), so play that is
// made for fingers works with a mouse.
#include <string>

#include "engine/core/Vec.h"
#include "engine/input/InputControlPath.h"
#include "engine/input/InputDevices.h"

namespace engine {

class InputAction;
class World;

class Input {
public:
    static const MouseState& Mouse();
    static const TouchscreenState& Touchscreen();
    static const PointerState& CurrentPointer();
    static const KeyboardState& Keyboard();

    static void SetMouseActsAsTouch(bool on);
    static bool MouseActsAsTouch();
    // What the machine has. A device also counts as present from its first event.
    static void SetMousePresent(bool present);
    static void SetTouchscreenPresent(bool present);
    static void SetKeyboardPresent(bool present);

    // Queues one event for the next input pass. Also how tests drive input without a window.
    static void Queue(InputEvent event);
    static void InjectMouseDown(Vec2 position, MouseButton button = MouseButton::Left);
    static void InjectMouseUp(Vec2 position, MouseButton button = MouseButton::Left);
    static void InjectMouseMove(Vec2 position);
    static void InjectScroll(Vec2 amount);
    static void InjectTouchDown(Vec2 position, long long touchId = 0);
    static void InjectTouchMove(Vec2 position, long long touchId = 0);
    static void InjectTouchUp(Vec2 position, long long touchId = 0);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
    static void InjectText(std::string utf8);

    // Hooks the input pass into the world's frame. Safe to call again; queuing an event or enabling an
    // action does it for the current world.
    static void Install(World& world);
    // The input pass: clears this frame's edges, applies the queued events, ticks the actions.
    static void Update(double now);
    // Forgets every device state and queued event (a new run, a new test); settings return to defaults.
    static void Reset();

    // Current value of one control: (x, y) for positions and vectors, (1, 0) for a held button.
    static Vec2 ReadControl(ControlId control);

    // Enabled actions register here to hear control changes.
    static void Listen(InputAction* action);
    static void Unlisten(InputAction* action);
};

} // namespace engine
