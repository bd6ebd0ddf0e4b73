/*
 * Plays a text script against the running game, as input and checks. ParseScript turns the text
 * into commands and refuses the first bad line, so RunOne can read number arguments without
 * checking them again. OnInput first carries on what an earlier command began (a tap's release, a
 * drag, a held key, a wait), then runs commands until one needs a frame to pass. OnFrameEnd writes
 * a requested screenshot. A failure is logged, ends the script and asks the world to quit.
 */
#include "engine/app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/app/ScreenPoints.h"
#include "engine/app/ScriptServiceCommands.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/render/Light2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {

bool ToNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Bounds that keep every later conversion (to a frame count, to a float pixel) defined.
constexpr double MaxSeconds = 1e7;
constexpr double MaxFrames = 1e9;
constexpr double MaxPixel = 1e6;

bool InRange(const std::string& s, double low, double high) {
    double v = 0;
    return ToNumber(s, v) && v >= low && v <= high;
}

// The keys a focused text field takes from the keyboard, as the windowed platform sends them.
bool EditingKey(Key key, UiKey& out) {
    switch (key) {
    case Key::Backspace:
        out = UiKey::Backspace;
        return true;
    case Key::Enter:
        out = UiKey::Submit;
        return true;
    case Key::Escape:
        out = UiKey::Cancel;
        return true;
    default:
        return false;
    }
}

// Splits on blanks; "double quoted" pieces keep their blanks (\" and \\ escape).
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    // A quote counts only at the start of a token: tap "My Desk" gives two tokens, while tap My"
    // Desk" gives three with the quotes kept. An empty pair of quotes gives an empty token, so
    // expect-text can ask for an empty label.
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    token += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

struct Shape {
    const char* verb;
    std::size_t minArgs;
    std::size_t maxArgs;
};
// Least and greatest number of arguments per verb. A verb added here also needs a branch in
// RunOne, which would otherwise pass over it as a success.
constexpr Shape Shapes[] = {
    {"wait", 1, 1},
    {"frames", 1, 1},
    {"tap", 1, 2},
    {"click", 1, 2},
    {"press", 1, 2},
    {"release", 1, 2},
    {"move", 1, 2},
    {"drag", 4, 4},
    {"key", 1, 2},
    {"type", 1, 1},
    {"screenshot", 1, 1},
    {"expect-active", 1, 1},
    {"expect-inactive", 1, 1},
    {"expect-text", 2, 2},
    {"expect-shown", 1, 1},
    {"expect-hidden", 1, 1},
    {"expect-lit", 1, 1},
    {"expect-unlit", 1, 1},
    {"quit", 0, 0},
};

} // namespace

// Checks the whole script before anything runs. What only the running game can tell, such as
// whether a named object exists, is left to RunOne.
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> tokens;
        std::string error;
        auto fail = [&](const std::string& why) {
            return Fail("line " + std::to_string(number) + ": " + why);
        };
        if (!Tokenize(line, tokens, error)) return fail(error);
        // Blank lines and comments have already raised number, so messages match the script's own
        // lines. A # later in the line belongs to an argument.
        if (tokens.empty() || tokens[0][0] == '#') continue;
        ScriptCommand c{tokens[0], {tokens.begin() + 1, tokens.end()}, number};
        // The stand-in services' commands check themselves.
        if (IsServiceCommand(c.verb)) {
            if (const std::string why = CheckServiceCommand(c); !why.empty()) return fail(why);
            commands.push_back(std::move(c));
            continue;
        }
        const Shape* shape = nullptr;
        for (const Shape& s : Shapes) {
            if (c.verb == s.verb) shape = &s;
        }
        if (!shape) return fail("unknown command '" + c.verb + "'");
        if (c.args.size() < shape->minArgs || c.args.size() > shape->maxArgs)
            return fail("wrong number of arguments for '" + c.verb + "'");
        if (c.verb == "wait" && !InRange(c.args[0], 0, MaxSeconds))
            return fail("'wait' needs a number of seconds from 0 to 10000000");
        if (c.verb == "frames" && !InRange(c.args[0], 0, MaxFrames))
            return fail("'frames' needs a number from 0 to 1000000000");
        // With two arguments these verbs take a point; with one, the name of an object, looked up
        // only when the command runs because it may not exist yet.
        if ((c.verb == "tap" || c.verb == "click" || c.verb == "press" || c.verb == "release" ||
             c.verb == "move") &&
            c.args.size() == 2) {
            if (!InRange(c.args[0], -MaxPixel, MaxPixel) || !InRange(c.args[1], -MaxPixel, MaxPixel))
                return fail("a screen point is two numbers from -1000000 to 1000000");
        }
        if (c.verb == "drag") {
            for (const auto& a : c.args) {
                if (!InRange(a, -MaxPixel, MaxPixel))
                    return fail("'drag' needs four numbers from -1000000 to 1000000");
            }
        }
        if (c.verb == "key") {
            if (KeyFromControlName(c.args[0]) == Key::None) return fail("no key named '" + c.args[0] + "'");
            if (c.args.size() == 2 && !InRange(c.args[1], 0, MaxSeconds))
                return fail("a hold is a number of seconds from 0 to 10000000");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

ScriptRunner::ScriptRunner(World& world, std::vector<ScriptCommand> commands, ScreenshotFn screenshot)
    : world_(world), commands_(std::move(commands)), screenshot_(std::move(screenshot)) {
    world_.AddSystem(this);
    // The sink keeps its own copy of the pointer to the lines and does not go through this object.
    // RunOne hands the lines to the service commands.
    auto logged = logged_;
    logSink_ = Log::AddSink([logged](LogLevel, std::string_view line) { logged->emplace_back(line); });
}

ScriptRunner::~ScriptRunner() {
    Log::RemoveSink(logSink_);
    world_.RemoveSystem(this);
}

// Inside the class this name hides the free Fail that ParseScript uses to build an error result.
// Setting finished_ stops OnInput, so no later command runs.
void ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
    failure_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
    Log::Error("[Script] " + failure_);
    finished_ = true;
    world_.RequestQuit();
}

void ScriptRunner::PressAt(Vec2 p) {
    UiInput::Main().PressPointer(p);
    Input::InjectMouseDown(p);
}

void ScriptRunner::ReleaseAt(Vec2 p) {
    UiInput::Main().ReleasePointer(p);
    Input::InjectMouseUp(p);
}

void ScriptRunner::MoveTo(Vec2 p) {
    UiInput::Main().MovePointer(p);
    Input::InjectMouseMove(p);
}

// "tap 640 360" uses the numbers; "tap Desk" finds the object where it stands now. When this
// returns false, Fail has already run and the caller only has to stop.
bool ScriptRunner::PointArg(const ScriptCommand& c, std::size_t first, Vec2& out) {
    if (c.args.size() >= first + 2) {
        double x = 0, y = 0;
        ToNumber(c.args[first], x);
        ToNumber(c.args[first + 1], y);
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    if (!ScreenPointOf(world_, c.args[first], out)) {
        Fail(c, "no active object named '" + c.args[first] + "'");
        return false;
    }
    return true;
}

void ScriptRunner::ContinueSpans() {
    // The release of a tap comes one OnInput after its press, so the frame between sees the
    // pointer down.
    if (releaseAt_) {
        ReleaseAt(*releaseAt_);
        releaseAt_.reset();
    }
    if (drag_) {
        constexpr int steps = 8; // one step a frame, so it is seen as a drag and not a jump
        // From x 100 to 180 the calls move to 110, 120 and so on up to 180; the ninth call
        // releases there.
        if (++drag_->step <= steps) {
            MoveTo(drag_->from + (drag_->to - drag_->from) * (static_cast<float>(drag_->step) / steps));
        } else {
            ReleaseAt(drag_->to);
            drag_.reset();
        }
    }
    // Without a hold time, until is the moment of the press, so the key goes up on the next call
    // and not in the frame that pressed it.
    if (held_ && Time::SinceStart() >= held_->until) {
        Input::InjectKeyUp(static_cast<Key>(held_->key));
        held_.reset();
    }
}

void ScriptRunner::OnInput() {
    if (finished_) return;
    const bool wasBusy = Busy();
    ContinueSpans();
    if (wasBusy) return; // the frame that finishes a span runs no command
    // "frames 2" sets 3: the next two calls count down to 2 and 1 and return, the third reaches 0
    // and goes on. At 0 no count is running.
    if (framesLeft_ > 0 && --framesLeft_ > 0) return;
    if (waitUntil_ >= 0 && Time::SinceStart() < waitUntil_) return;
    waitUntil_ = -1.0;
    // Passed checks return true, so several can run in one frame; input commands return false, so
    // the game gets a frame to react before the next check. next_ moves before the command runs,
    // which OnFrameEnd relies on.
    while (!finished_ && next_ < commands_.size() && !Busy() && pendingShot_.empty()) {
        if (!RunOne(commands_[next_++])) return;
    }
    // A wait still running returns above, so a last "wait 3" is waited out before the script
    // counts as finished.
    if (next_ >= commands_.size() && !Busy() && pendingShot_.empty() && !finished_) finished_ = true;
}

void ScriptRunner::OnFrameEnd() {
    // Screenshots show the frame just drawn.
    if (pendingShot_.empty()) return;
    // A moved-from string has no certain content, so the clear is what lets OnInput go on. No
    // command runs while a shot is pending, so next_ - 1 is still the screenshot command.
    const std::string path = std::move(pendingShot_);
    pendingShot_.clear();
    if (!screenshot_ || !screenshot_(path)) Fail(commands_[next_ - 1], "could not write " + path);
}

// True lets the next command run in the same frame; false ends the script's work for this frame.
bool ScriptRunner::RunOne(const ScriptCommand& c) {
    const std::string& v = c.verb;
    if (IsServiceCommand(v)) {
        if (const std::string why = RunServiceCommand(c, *logged_); !why.empty()) Fail(c, why);
        return !finished_;
    }
    double n = 0;
    if (v == "wait") {
        ToNumber(c.args[0], n);
        waitUntil_ = Time::SinceStart() + n;
        return false;
    }
    if (v == "frames") {
        ToNumber(c.args[0], n);
        framesLeft_ = static_cast<long>(n) + 1;
        return false;
    }
    if (v == "tap" || v == "click" || v == "press" || v == "release" || v == "move") {
        Vec2 p;
        if (!PointArg(c, 0, p)) return false;
        if (v == "move") {
            MoveTo(p);
        } else if (v == "release") {
            ReleaseAt(p);
        } else {
            // The pointer arrives before the button goes down. "click" releases in the same call,
            // "tap" on the next one, and "press" leaves the button down for a later "release".
            MoveTo(p);
            PressAt(p);
            if (v == "tap") releaseAt_ = p;
            if (v == "click") ReleaseAt(p);
        }
        return false;
    }
    if (v == "drag") {
        double a[4];
        for (int i = 0; i < 4; ++i)
            ToNumber(c.args[i], a[i]);
        const Vec2 from{static_cast<float>(a[0]), static_cast<float>(a[1])};
        const Vec2 to{static_cast<float>(a[2]), static_cast<float>(a[3])};
        MoveTo(from);
        PressAt(from);
        drag_ = Drag{from, to, 0};
        return false;
    }
    if (v == "key") {
        const Key key = KeyFromControlName(c.args[0]);
        double hold = 0;
        if (c.args.size() == 2) ToNumber(c.args[1], hold);
        Input::InjectKeyDown(key);
        // A player's key press reaches a focused text field too.
        if (UiKey edit; EditingKey(key, edit)) UiInput::Main().PressKey(edit);
        held_ = HeldKey{static_cast<int>(key), Time::SinceStart() + hold};
        return false;
    }
    if (v == "type") {
        UiInput::Main().TypeText(c.args[0]);
        Input::InjectText(c.args[0]);
        return false;
    }
    if (v == "screenshot") {
        pendingShot_ = c.args[0];
        return false;
    }
    if (v == "expect-active" || v == "expect-inactive") {
        const bool wanted = v == "expect-active";
        // A name that finds nothing counts as not active, and below as hidden and unlit, so those
        // three expectations hold for an object that does not exist.
        const bool active = world_.FindByName(c.args[0]) != nullptr;
        if (active != wanted) Fail(c, "'" + c.args[0] + "' is " + (active ? "active" : "not active"));
        return !finished_;
    }
    if (v == "expect-shown" || v == "expect-hidden") {
        // Panels hide by their group's opacity or by deactivation; either way the player sees nothing.
        const SceneObject* o = world_.FindByName(c.args[0]);
        const bool shown = o && CanvasGroup::StateAt(*o).alpha > 0.0f;
        if (shown != (v == "expect-shown")) Fail(c, "'" + c.args[0] + "' is " + (shown ? "shown" : "hidden"));
        return !finished_;
    }
    if (v == "expect-lit" || v == "expect-unlit") {
        // A light switched off keeps its object: what counts is the light itself giving light.
        const SceneObject* o = world_.FindByName(c.args[0]);
        // The light may sit on a child of the named object. An intensity of 0 counts as unlit even
        // while the light is enabled.
        const Light2D* light = o ? o->GetComponentInChildren<Light2D>() : nullptr;
        const bool lit = light && light->Enabled() && light->intensity > 0.0f;
        if (lit != (v == "expect-lit")) Fail(c, "'" + c.args[0] + "' is " + (lit ? "lit" : "not lit"));
        return !finished_;
    }
    if (v == "expect-text") {
        SceneObject* o = world_.FindByName(c.args[0]);
        // The text must match exactly, blanks and case included. A missing object fails here,
        // since there is no label to compare.
        const Label* label = o ? o->GetComponentInChildren<Label>() : nullptr;
        if (!label) {
            Fail(c, "no label on '" + c.args[0] + "'");
        } else if (label->text != c.args[1]) {
            Fail(c, "'" + c.args[0] + "' reads \"" + label->text + "\", not \"" + c.args[1] + "\"");
        }
        return !finished_;
    }
    if (v == "quit") {
        finished_ = true;
        world_.RequestQuit();
        return false;
    }
    // No verb that ParseScript accepts gets this far: each one in Shapes has a branch above.
    return true;
}

} // namespace engine
