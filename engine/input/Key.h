#pragma once
// Keyboard keys by their position on a US layout. Control paths name them ("w", "upArrow", "space").
#include <string_view>

namespace engine {

enum class Key {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Home,
    End,
    PageUp,
    PageDown,
    Count
};

// The control name of a key ("a", "1", "upArrow"); empty for Key::None.
std::string_view KeyControlName(Key key);
// Key::None when the name is no key.
Key KeyFromControlName(std::string_view name);

} // namespace engine
