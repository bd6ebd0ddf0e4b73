/*
 * Turns control path text into the control ids it names, and sorts ids by kind and device. Parse
 * breaks the text into a device pattern and segments or gives the reason it cannot. Resolve runs
 * Parse and tests the result against the fixed pointer table and then against the keys, whose ids
 * are computed from the Key enum. An invalid path and a valid one that fits nothing both resolve
 * to an empty list, so a caller who needs the difference must ask Parse.
 */
#include "engine/input/InputControlPath.h"

#include <algorithm>
#include <array>

#include "engine/input/InputNames.h"
#include "engine/input/Key.h"

namespace engine {

namespace {

// One way to name a control. Several rows may lead to the same id, as "leftButton" and "press" of
// the mouse do.
struct KnownControl {
    std::string_view layout;
    std::string_view path;  // below the device, '/' separated
    std::string_view usage; // one usage is all we need
    ControlId id;
};

constexpr std::array<KnownControl, 17> PointerControls = {{
    {"Mouse", "position", "Point", ControlId::MousePosition},
    {"Mouse", "delta", "", ControlId::MouseDelta},
    {"Mouse", "scroll", "ScrollHorizontal", ControlId::MouseScroll},
    {"Mouse", "leftButton", "PrimaryAction", ControlId::MouseLeft},
    {"Mouse", "press", "", ControlId::MouseLeft},
    {"Mouse", "rightButton", "SecondaryAction", ControlId::MouseRight},
    {"Mouse", "middleButton", "", ControlId::MouseMiddle},
    {"Touchscreen", "position", "Point", ControlId::TouchPosition},
    {"Touchscreen", "delta", "", ControlId::TouchDelta},
    {"Touchscreen", "press", "PrimaryAction", ControlId::TouchPress},
    {"Touchscreen", "primaryTouch/position", "", ControlId::TouchPosition},
    {"Touchscreen", "primaryTouch/delta", "", ControlId::TouchDelta},
    {"Touchscreen", "primaryTouch/press", "", ControlId::TouchPress},
    {"Touchscreen", "primaryTouch/tap", "", ControlId::TouchTap},
    {"Touchscreen", "touch0/position", "", ControlId::TouchPosition},
    {"Touchscreen", "touch0/press", "", ControlId::TouchPress},
    {"Touchscreen", "touch0/delta", "", ControlId::TouchDelta},
}};

// Case-insensitive glob where '*' matches any run of characters.
bool Glob(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        // Tries each length for the run, from nothing up to the whole text; the <= lets a trailing
        // '*' match an empty rest, so "touch*" fits "touch" as well as "touch0".
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (Glob(pattern.substr(1), text.substr(i))) return true;
        }
        return false;
    }
    return !text.empty() && LowerAscii(pattern[0]) == LowerAscii(text[0]) &&
           Glob(pattern.substr(1), text.substr(1));
}

// Pointer is the common base of the mouse, the pen and the touchscreen.
bool LayoutMatches(std::string_view pattern, std::string_view layout) {
    // The second test lets "<Pointer>" reach both mouse and touchscreen but not the keyboard. It
    // is a glob too, so "Point*" works the same way.
    if (pattern == "*" || Glob(pattern, layout)) return true;
    return Glob(pattern, "Pointer") && (layout == "Mouse" || layout == "Touchscreen");
}

// Empty parts are kept: "a//b" gives three and an empty text gives one, which lets Parse refuse
// them as empty names. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

bool Matches(const InputControlPath::Parsed& p, std::string_view layout, std::string_view path,
             std::string_view usage) {
    if (!LayoutMatches(p.layout, layout)) return false;
    const std::vector<std::string_view> parts = Split(path);
    if (parts.size() != p.segments.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const InputControlPath::Segment& s = p.segments[i];
        // A usage may stand only for the last segment. The test for an empty usage keeps "{*}"
        // from matching controls that have none.
        const bool ok = s.usage ? (i + 1 == parts.size() && !usage.empty() && Glob(s.name, usage))
                                : Glob(s.name, parts[i]);
        if (!ok) return false;
    }
    return true;
}

// Accepts '*' because the names are patterns; '/', braces and angle brackets stay out, as they are
// the path's own marks.
bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
               c == '_' || c == '-' || c == ' ' || c == '&' || c == '.';
    });
}

} // namespace

Result<InputControlPath::Parsed> InputControlPath::Parse(std::string_view path) {
    Parsed out;
    if (path.empty()) return Fail("the path is empty");
    std::size_t pos = 0;
    if (path[0] == '<') {
        // In "<Mouse>/leftButton" the '>' is at 6, the layout becomes "Mouse" and pos moves to 7,
        // the slash.
        const std::size_t close = path.find('>');
        if (close == std::string_view::npos) return Fail("the device has no closing '>'");
        out.layout = std::string(path.substr(1, close - 1));
        if (!ValidName(out.layout)) return Fail("the device name is empty or not a name");
        pos = close + 1;
    } else if (path[0] == '*') {
        out.layout.assign(1, '*');
        pos = 1;
    } else {
        return Fail("it does not start with a device (\"<Device>\" or \"*\")");
    }
    // A device usage such as <XRController>{LeftHand} narrows the device; any device we have lacks one.
    if (pos < path.size() && path[pos] == '{') {
        const std::size_t close = path.find('}', pos);
        if (close == std::string_view::npos) return Fail("a usage has no closing '}'");
        pos = close + 1;
    }
    // A device alone is a valid path with no segments.
    if (pos == path.size()) return out;
    if (path[pos] != '/') return Fail("the device is not followed by '/'");
    for (std::string_view part : Split(path.substr(pos + 1))) {
        Segment s;
        if (!part.empty() && part.front() == '{') {
            // Three characters is the least that holds a name, so "{}" is refused and "{a}" gives
            // "a".
            if (part.size() < 3 || part.back() != '}') return Fail("a usage is not closed by '}'");
            s.usage = true;
            part = part.substr(1, part.size() - 2);
        }
        if (!ValidName(part)) return Fail("a control name is empty or holds a character no name has");
        s.name = std::string(part);
        out.segments.push_back(std::move(s));
    }
    return out;
}

std::vector<ControlId> InputControlPath::Resolve(std::string_view path) {
    std::vector<ControlId> out;
    const Result<Parsed> parsed = Parse(path);
    // The reason for a failure is dropped here.
    if (!parsed) return out;
    const Parsed& p = *parsed;
    // Keeps the order of first discovery: table rows, then keys by number.
    auto add = [&out](ControlId id) {
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    };
    for (const KnownControl& c : PointerControls) {
        if (Matches(p, c.layout, c.path, c.usage)) add(c.id);
    }
    // Skips key number 0 and stops before Count. The id is KeyBase plus the number, so key 5
    // becomes 105, clear of the pointer ids below 100.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const std::string_view usage = key == Key::Enter ? "Submit" : key == Key::Escape ? "Cancel" : "";
        if (Matches(p, "Keyboard", KeyControlName(key), usage)) {
            add(static_cast<ControlId>(static_cast<int>(ControlId::KeyBase) + k));
        }
    }
    return out;
}

ControlKind InputControlPath::KindOf(ControlId control) {
    switch (control) {
    case ControlId::MousePosition:
    case ControlId::TouchPosition:
        return ControlKind::Position;
    case ControlId::MouseDelta:
    case ControlId::MouseScroll:
    case ControlId::TouchDelta:
        return ControlKind::Vector;
    // Takes in keys, mouse buttons, press and tap, and None too. A new control that is not a
    // button needs its own case above.
    default:
        return ControlKind::Button;
    }
}

std::string_view InputControlPath::DeviceOf(ControlId control) {
    switch (control) {
    case ControlId::None:
        return "";
    case ControlId::MousePosition:
    case ControlId::MouseDelta:
    case ControlId::MouseScroll:
    case ControlId::MouseLeft:
    case ControlId::MouseRight:
    case ControlId::MouseMiddle:
        return "Mouse";
    case ControlId::TouchPosition:
    case ControlId::TouchDelta:
    case ControlId::TouchPress:
    case ControlId::TouchTap:
        return "Touchscreen";
    // Keys have no enumerators of their own, so whatever is not listed counts as a key; a new
    // pointer control has to be added to the cases.
    default:
        return "Keyboard";
    }
}

} // namespace engine
