/*
 * Translates SDL events into the engine's Input calls. Start announces which devices are present
 * and turns off SDL's touch copies of the mouse, then Forward handles one event at a time. Mouse
 * and finger positions both end up in output pixels with y pointing up from the bottom, so the
 * receiver sees one coordinate system. Events that SDL derives from another device are dropped so
 * a press is not counted twice.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Screen pixels are the renderer's output pixels, which differ from window points on high-DPI screens.
Vec2 OutputSize(SDL_Window* window) {
    int w = 0;
    int h = 0;
    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr) SDL_GetRendererOutputSize(r, &w, &h);
    // Falls back to the window size when there is no renderer or its size cannot be read.
    if ((w <= 0 || h <= 0) && window) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 FromWindowPoint(SDL_Window* window, int x, int y) {
    int ww = 0;
    int wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const Vec2 out = OutputSize(window);
    // The scale is taken per axis, and a zero window size falls back to 1 instead of dividing by
    // zero.
    const float sx = ww > 0 ? out.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? out.y / static_cast<float>(wh) : 1.0f;
    // SDL counts y down from the top. With an 800 x 600 window and 1600 x 1200 output, point (100,
    // 50) becomes (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(x) * sx, out.y - static_cast<float>(y) * sy};
}

MouseButton ButtonOf(Uint8 b) {
    if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return MouseButton::Left;
}

Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Works by offset, so Key must list A to Z in unbroken order, as SDL does; the digits
        // below need the same of Digit1 to Digit9.
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    switch (code) {
    // SDL places 0 after 9 in its scancodes, so it cannot join the range above.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    // The back button on Android arrives as this code and acts as Escape.
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    default:
        return Key::None;
    }
}

} // namespace

void SdlInput::Start(SDL_Window* window) {
    // The mouse stands in for a finger through our own setting; SDL's copy would double every press.
    // Mouse events SDL makes from fingers are skipped in Forward for the same reason.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Mouse and keyboard are taken as present whenever there is a window; only touch is asked of
    // SDL.
    Input::SetMousePresent(window != nullptr);
    Input::SetKeyboardPresent(window != nullptr);
    // Read once here, so a touch device that appears later does not change this flag.
    Input::SetTouchscreenPresent(SDL_GetNumTouchDevices() > 0);
}

void SdlInput::Forward(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // This id marks mouse events SDL made from a finger, which also arrives as its own finger
        // event.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Input::InjectMouseMove(FromWindowPoint(window, e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        const Vec2 p = FromWindowPoint(window, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::InjectMouseDown(p, ButtonOf(e.button.button));
        else
            Input::InjectMouseUp(p, ButtonOf(e.button.button));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // Scroll amounts are wheel steps, not pixels, so they skip the coordinate conversion.
        Input::InjectScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: a touch SDL made from the mouse, dropped even if the hint set in Start
        // did not take effect.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const Vec2 size = OutputSize(window);
        // Finger positions run from 0 to 1 with y down, so they scale by the output size directly:
        // y 0.25 at height 1200 gives 900.
        const Vec2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
        // The id ties the moves and the release to the finger that went down, so several fingers
        // can be followed at once.
        const auto id = static_cast<long long>(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN)
            Input::InjectTouchDown(p, id);
        else if (e.type == SDL_FINGERMOTION)
            Input::InjectTouchMove(p, id);
        else
            Input::InjectTouchUp(p, id);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Scancodes name physical key positions, so the result does not follow the keyboard
        // layout.
        const Key k = KeyOf(e.key.keysym.scancode);
        // Keys without a counterpart in Key are dropped here instead of being reported as None.
        if (k == Key::None) return;
        if (e.type == SDL_KEYDOWN)
            Input::InjectKeyDown(k);
        else
            Input::InjectKeyUp(k);
        break;
    }
    case SDL_TEXTINPUT:
        // Typed characters come separately from key presses because layout, shift and input
        // methods decide them; SDL delivers them as UTF-8, possibly several at once.
        Input::InjectText(e.text.text);
        break;
    default:
        break;
    }
}

} // namespace engine
