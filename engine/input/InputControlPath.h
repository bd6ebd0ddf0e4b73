#pragma once
// Control paths: "<Device>/control", nested controls ("primaryTouch/position"), usages in braces
// ("*/{Submit}") and wildcards ("<Touchscreen>/touch*/position"). A valid path that names a device this
// machine does not have resolves to no control, so its bindings simply never fire.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Controls the devices of this machine offer. Keys follow at KeyBase + the key's number.
enum class ControlId : int {
    None,
    MousePosition,
    MouseDelta,
    MouseScroll,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    TouchPosition,
    TouchDelta,
    TouchPress,
    TouchTap,
    KeyBase = 100,
};

enum class ControlKind { Button, Vector, Position };

class InputControlPath {
public:
    struct Segment {
        std::string name; // may hold '*' wildcards
        bool usage = false;
    };
    struct Parsed {
        std::string layout; // "*" for any device
        std::vector<Segment> segments;
    };

    // Fails with the reason when the text is no control path.
    static Result<Parsed> Parse(std::string_view path);
    // The controls the path names, without repeats.
    static std::vector<ControlId> Resolve(std::string_view path);
    static ControlKind KindOf(ControlId control);
    // The device layout a control belongs to ("Mouse", "Touchscreen", "Keyboard").
    static std::string_view DeviceOf(ControlId control);
};

} // namespace engine
