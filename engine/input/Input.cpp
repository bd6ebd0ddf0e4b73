/*
 * Holds the device state in one shared State and updates it from a queue of events. Queue and the
 * Inject calls append events; Update, run from InputPass, clears the old edges and deltas, then
 * takes events in arrival order. Apply folds one event into the devices and lists the controls it
 * touched in changed, and Notify passes that list to the listening actions before the next event
 * is applied. SecondEdge stops the loop when a button would change twice, leaving the rest queued.
 * Actions read values back through ReadControl.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputAction.h"

namespace engine {

namespace {

// The touch id the mouse uses when it stands in for a finger.
constexpr long long MouseTouchId = -1;

struct State {
    MouseState mouse;
    TouchscreenState touch;
    PointerState pointer;
    KeyboardState keyboard;
    bool mouseActsAsTouch = true;
    bool realTouchscreen = false;
    std::vector<InputEvent> queue;
    std::vector<InputAction*> listeners;
    std::vector<ControlId> changed;
    bool updating = false;
};

// Built on the first call, so the order in which other static objects are initialised does not
// matter to callers.
State& S() {
    static State state;
    return state;
}

class InputPass : public FrameSystem {
public:
    void OnInput() override { Input::Update(Time::SinceStart()); }
};

InputPass& Pass() {
    static InputPass pass;
    return pass;
}

void Press(ButtonState& b) {
    if (b.pressed) return;
    b.pressed = true;
    b.pressedThisFrame = true;
}

void Release(ButtonState& b) {
    if (!b.pressed) return;
    b.pressed = false;
    b.releasedThisFrame = true;
}

void ClearEdges(ButtonState& b) {
    b.pressedThisFrame = b.releasedThisFrame = false;
}

ButtonState& MouseButtonState(MouseButton button) {
    State& s = S();
    switch (button) {
    case MouseButton::Right:
        return s.mouse.rightButton;
    case MouseButton::Middle:
        return s.mouse.middleButton;
    default:
        return s.mouse.leftButton;
    }
}

ControlId MouseButtonControl(MouseButton button) {
    switch (button) {
    case MouseButton::Right:
        return ControlId::MouseRight;
    case MouseButton::Middle:
        return ControlId::MouseMiddle;
    default:
        return ControlId::MouseLeft;
    }
}

// Feeds the shared pointer from the left mouse button or the primary touch. Edges are judged
// against the pointer's own pressed state, so a second source pressing while the pointer is
// already held reports no new press. Edges are or-ed, so a later event in the frame keeps what
// earlier ones recorded.
void UsePointer(Vec2 position, const ButtonState& press, Vec2 delta) {
    State& s = S();
    // Must be read before pointer.press.pressed is overwritten below, or the new state would be
    // compared with itself.
    const bool began = press.pressedThisFrame && !s.pointer.press.pressed;
    const bool ended = press.releasedThisFrame && s.pointer.press.pressed;
    s.pointer.present = true;
    s.pointer.position = position;
    s.pointer.delta = s.pointer.delta + delta;
    s.pointer.press.pressed = press.pressed;
    s.pointer.press.pressedThisFrame = s.pointer.press.pressedThisFrame || began;
    s.pointer.press.releasedThisFrame = s.pointer.press.releasedThisFrame || ended;
}

// The primary touch is the first finger down; others only count as active touches.
void ApplyTouch(InputEventType type, Vec2 position, long long id) {
    State& s = S();
    TouchState& t = s.touch.primaryTouch;
    switch (type) {
    case InputEventType::TouchDown:
        // Counted before the early return so that extra fingers are included. With one finger
        // down, a second raises the count to 2 but leaves primaryTouch and changed as they were.
        ++s.touch.activeTouches;
        if (t.press.pressed) return;
        t.touchId = id;
        t.delta = {};
        t.position = t.startPosition = position;
        Press(t.press);
        s.changed = {ControlId::TouchPress, ControlId::TouchPosition};
        break;
    case InputEventType::TouchMove:
        if (!t.press.pressed || t.touchId != id) return;
        t.delta = t.delta + (position - t.position);
        t.position = position;
        s.changed = {ControlId::TouchPosition, ControlId::TouchDelta};
        break;
    default:
        s.touch.activeTouches = std::max(0, s.touch.activeTouches - 1);
        if (!t.press.pressed || t.touchId != id) return;
        // Compared before position is overwritten. A finger that lifts where it last was does not
        // list TouchPosition, so an action bound only to the position is not raised again at the
        // same point.
        const bool moved = position != t.position;
        t.delta = t.delta + (position - t.position);
        t.position = position;
        // touchId is kept after the lift, because Apply compares it afterwards to pass this
        // release on to the pointer.
        Release(t.press);
        s.changed = {ControlId::TouchPress, ControlId::TouchTap};
        if (moved) s.changed.push_back(ControlId::TouchPosition);
        break;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    s.changed.clear();
    switch (e.type) {
    case InputEventType::MouseMove: {
        s.mouse.present = true;
        const Vec2 delta = e.position - s.mouse.position;
        s.mouse.delta = s.mouse.delta + delta;
        s.mouse.position = e.position;
        s.changed = {ControlId::MousePosition, ControlId::MouseDelta};
        UsePointer(e.position, s.mouse.leftButton, delta);
        if (s.mouseActsAsTouch && s.mouse.leftButton.pressed) {
            // ApplyTouch assigns changed instead of adding to it, so the mouse's own controls are
            // saved here and put back after the touch's.
            const std::vector<ControlId> mouseChanged = s.changed;
            ApplyTouch(InputEventType::TouchMove, e.position, MouseTouchId);
            s.changed.insert(s.changed.end(), mouseChanged.begin(), mouseChanged.end());
        }
        break;
    }
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
        s.mouse.present = true;
        const bool moved = e.position != s.mouse.position;
        s.mouse.position = e.position;
        ButtonState& b = MouseButtonState(e.button);
        if (e.type == InputEventType::MouseDown)
            Press(b);
        else
            Release(b);
        // The left button is passed whichever button changed: a right or middle click moves the
        // pointer but does not press it.
        UsePointer(e.position, s.mouse.leftButton, {});
        if (s.mouseActsAsTouch && e.button == MouseButton::Left) {
            ApplyTouch(e.type == InputEventType::MouseDown ? InputEventType::TouchDown
                                                           : InputEventType::TouchUp,
                       e.position, MouseTouchId);
        }
        // Appended after ApplyTouch, whose assignment would wipe an earlier entry. A left press
        // that starts a mouse touch gives TouchPress, TouchPosition, MouseLeft.
        s.changed.push_back(MouseButtonControl(e.button));
        if (moved) s.changed.push_back(ControlId::MousePosition);
        break;
    }
    case InputEventType::MouseScroll:
        s.mouse.present = true;
        // A scroll event carries its amount in the position field. Several in one frame add up, so
        // (0, 1) twice reads as (0, 2).
        s.mouse.scroll = s.mouse.scroll + e.position;
        s.changed = {ControlId::MouseScroll};
        break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
        s.realTouchscreen = true;
        s.touch.present = true;
        ApplyTouch(e.type, e.position, e.touchId);
        if (e.touchId == s.touch.primaryTouch.touchId) {
            UsePointer(s.touch.primaryTouch.position, s.touch.primaryTouch.press, s.touch.primaryTouch.delta);
        }
        break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
        s.keyboard.present = true;
        if (e.key == Key::None) break;
        const auto k = static_cast<std::size_t>(e.key);
        const bool down = e.type == InputEventType::KeyDown;
        if (down == s.keyboard.down.test(k)) break; // key repeat
        s.keyboard.down.set(k, down);
        (down ? s.keyboard.downThisFrame : s.keyboard.upThisFrame).set(k);
        // A key's control is KeyBase plus the key's number, so key 5 is KeyBase + 5; ReadControl
        // undoes the sum.
        s.changed = {static_cast<ControlId>(static_cast<int>(ControlId::KeyBase) + static_cast<int>(e.key))};
        break;
    }
    case InputEventType::Text:
        s.keyboard.present = true;
        s.keyboard.textThisFrame += e.text;
        break;
    }
    s.touch.present = s.realTouchscreen || (s.mouseActsAsTouch && s.mouse.present);
}

// A quick click (a touchpad's tap, a fast button) brings its press and release between two frames. Taken
// together, the frame's components would find the button up with nothing to show for it, so each button
// changes at most once a frame: an event that would change it again waits, with everything after it, for
// the next frame. A press shows for one whole frame and its release arrives in the next.
bool SecondEdge(const InputEvent& e) {
    State& s = S();
    // An event that repeats the current state is not a second edge. For press, press, release in
    // one frame, the first press applies, the second matches pressed and passes without effect,
    // and the release meets pressedThisFrame and waits.
    auto again = [](const ButtonState& b, bool down) {
        return down != b.pressed && (b.pressedThisFrame || b.releasedThisFrame);
    };
    const TouchState& t = s.touch.primaryTouch;
    switch (e.type) {
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
        return again(MouseButtonState(e.button), e.type == InputEventType::MouseDown);
    case InputEventType::TouchDown:
        return again(t.press, true);
    case InputEventType::TouchUp:
        return t.touchId == e.touchId && again(t.press, false);
    default:
        // Moves, scrolls, text and keys are not held back. A key that goes down and up in one
        // frame sets both downThisFrame and upThisFrame and ends up not held.
        return false;
    }
}

void Notify(double now) {
    State& s = S();
    if (s.changed.empty()) return;
    // Copied because the actions get a view of this list, and a handler that calls Reset would
    // replace the one in State.
    const std::vector<ControlId> changed = s.changed;
    // A handler may disable or destroy actions, so each one is checked before it hears the change.
    const std::vector<InputAction*> snapshot = s.listeners;
    for (InputAction* a : snapshot) {
        // Only the address is compared, so a destroyed action is not touched. An action enabled by
        // a handler is not in the snapshot and first hears the next event.
        if (std::find(s.listeners.begin(), s.listeners.end(), a) == s.listeners.end()) continue;
        a->OnControlsChanged(changed, now);
    }
}

InputEvent MakeEvent(InputEventType type, Vec2 position) {
    InputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

} // namespace

const MouseState& Input::Mouse() {
    return S().mouse;
}
const TouchscreenState& Input::Touchscreen() {
    return S().touch;
}
const PointerState& Input::CurrentPointer() {
    return S().pointer;
}
const KeyboardState& Input::Keyboard() {
    return S().keyboard;
}

void Input::SetMouseActsAsTouch(bool on) {
    State& s = S();
    // Once emulation is off, a mouse release no longer reaches ApplyTouch, so a touch held by the
    // mouse is let go here.
    if (!on && s.mouseActsAsTouch && s.touch.primaryTouch.touchId == MouseTouchId) {
        Release(s.touch.primaryTouch.press);
    }
    s.mouseActsAsTouch = on;
    s.touch.present = s.realTouchscreen || (on && s.mouse.present);
}

bool Input::MouseActsAsTouch() {
    return S().mouseActsAsTouch;
}

void Input::SetMousePresent(bool present) {
    S().mouse.present = present;
    // Setting the current value again changes no press; it is called to recompute touch.present.
    SetMouseActsAsTouch(S().mouseActsAsTouch);
}

void Input::SetTouchscreenPresent(bool present) {
    S().realTouchscreen = present;
    SetMouseActsAsTouch(S().mouseActsAsTouch);
}

void Input::SetKeyboardPresent(bool present) {
    S().keyboard.present = present;
}

void Input::Queue(InputEvent event) {
    if (World::HasCurrent()) Install(World::Current());
    S().queue.push_back(std::move(event));
}

void Input::InjectMouseDown(Vec2 position, MouseButton button) {
    InputEvent e = MakeEvent(InputEventType::MouseDown, position);
    e.button = button;
    Queue(std::move(e));
}

void Input::InjectMouseUp(Vec2 position, MouseButton button) {
    InputEvent e = MakeEvent(InputEventType::MouseUp, position);
    e.button = button;
    Queue(std::move(e));
}

void Input::InjectMouseMove(Vec2 position) {
    Queue(MakeEvent(InputEventType::MouseMove, position));
}
void Input::InjectScroll(Vec2 amount) {
    Queue(MakeEvent(InputEventType::MouseScroll, amount));
}

void Input::InjectTouchDown(Vec2 position, long long touchId) {
    InputEvent e = MakeEvent(InputEventType::TouchDown, position);
    e.touchId = touchId;
    Queue(std::move(e));
}

void Input::InjectTouchMove(Vec2 position, long long touchId) {
    InputEvent e = MakeEvent(InputEventType::TouchMove, position);
    e.touchId = touchId;
    Queue(std::move(e));
}

void Input::InjectTouchUp(Vec2 position, long long touchId) {
    InputEvent e = MakeEvent(InputEventType::TouchUp, position);
    e.touchId = touchId;
    Queue(std::move(e));
}

void Input::InjectKeyDown(Key key) {
    InputEvent e = MakeEvent(InputEventType::KeyDown, {});
    e.key = key;
    Queue(std::move(e));
}

void Input::InjectKeyUp(Key key) {
    InputEvent e = MakeEvent(InputEventType::KeyUp, {});
    e.key = key;
    Queue(std::move(e));
}

void Input::InjectText(std::string utf8) {
    InputEvent e = MakeEvent(InputEventType::Text, {});
    e.text = std::move(utf8);
    Queue(std::move(e));
}

void Input::Install(World& world) {
    // The world walks its systems while the pass runs; it is installed then anyway.
    if (S().updating) return;
    // Removing first keeps the one pass from being added twice, since Queue and Listen come
    // through here on every call while a world is current.
    world.RemoveSystem(&Pass());
    world.AddSystem(&Pass());
}

void Input::Update(double now) {
    State& s = S();
    if (s.updating) return;
    s.updating = true;
    // Edges are cleared at the start, not the end, so they stay readable by everything that runs
    // between this pass and the next. Held states and positions are kept.
    for (ButtonState* b : {&s.mouse.leftButton, &s.mouse.rightButton, &s.mouse.middleButton,
                           &s.touch.primaryTouch.press, &s.pointer.press}) {
        ClearEdges(*b);
    }
    s.mouse.delta = s.mouse.scroll = s.touch.primaryTouch.delta = s.pointer.delta = {};
    s.keyboard.downThisFrame.reset();
    s.keyboard.upThisFrame.reset();
    s.keyboard.textThisFrame.clear();

    // Events queued by a handler wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(s.queue);
    std::size_t applied = 0;
    for (; applied < events.size() && !SecondEdge(events[applied]); ++applied) {
        Apply(events[applied]);
        Notify(now);
    }
    // Held-back events go in front of those that handlers queued meanwhile, to keep arrival order.
    // For down, up, move in one frame, down is applied while up and move return to the front for
    // the next pass.
    s.queue.insert(s.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(applied), events.end());
    const std::vector<InputAction*> snapshot = s.listeners;
    // Ticks come after the events, so a release applied in this frame cancels a hold before its
    // time is tested.
    for (InputAction* a : snapshot) {
        if (std::find(s.listeners.begin(), s.listeners.end(), a) != s.listeners.end()) a->OnTick(now);
    }
    s.updating = false;
}

void Input::Reset() {
    State& s = S();
    // Carried over the wipe, as an enabled action would otherwise stop hearing events while still
    // believing it is registered.
    const std::vector<InputAction*> listeners = s.listeners;
    s = State{};
    s.listeners = listeners;
}

Vec2 Input::ReadControl(ControlId control) {
    const State& s = S();
    auto button = [](const ButtonState& b) { return b.pressed ? Vec2(1.0f, 0.0f) : Vec2(); };
    switch (control) {
    case ControlId::None:
        return {};
    case ControlId::MousePosition:
        return s.mouse.position;
    case ControlId::MouseDelta:
        return s.mouse.delta;
    case ControlId::MouseScroll:
        return s.mouse.scroll;
    case ControlId::MouseLeft:
        return button(s.mouse.leftButton);
    case ControlId::MouseRight:
        return button(s.mouse.rightButton);
    case ControlId::MouseMiddle:
        return button(s.mouse.middleButton);
    case ControlId::TouchPosition:
        return s.touch.primaryTouch.position;
    case ControlId::TouchDelta:
        return s.touch.primaryTouch.delta;
    case ControlId::TouchPress:
        return button(s.touch.primaryTouch.press);
    case ControlId::TouchTap:
        // A tap is a short press: it reads as actuated in the moment its finger lifts.
        return s.touch.primaryTouch.press.releasedThisFrame ? Vec2(1.0f, 0.0f) : Vec2();
    default: {
        // Reverses the sum made in Apply. An id outside the key range reads as zero instead of
        // indexing past the key set.
        const int k = static_cast<int>(control) - static_cast<int>(ControlId::KeyBase);
        if (k <= 0 || k >= static_cast<int>(Key::Count)) return {};
        return s.keyboard.down.test(static_cast<std::size_t>(k)) ? Vec2(1.0f, 0.0f) : Vec2();
    }
    }
}

void Input::Listen(InputAction* action) {
    State& s = S();
    if (std::find(s.listeners.begin(), s.listeners.end(), action) == s.listeners.end())
        s.listeners.push_back(action);
    if (World::HasCurrent()) Install(World::Current());
}

void Input::Unlisten(InputAction* action) {
    // Erasing an action that is not listed does nothing, so the destructor may call this after
    // Disable has.
    std::erase(S().listeners, action);
}

} // namespace engine
