#pragma once
// Plays a text script against the running game, headless or in a window, one command after another:
//
//   wait 1.5                 seconds of game time        frames 10          that many frames
//   tap 640 360              a screen point (pixels from the bottom left)
//   tap PlayButton           the centre of the named object (interface element or picture in the room)
//   click 640 360 / click PlayButton   a press and its release within one frame (a fast click)
//   press 100 200 / release 100 200 / move 100 200 / drag 10 20 300 20
//   key space 0.5            hold a key that long (backspace, enter and escape also reach a focused text
//                            field, as a player's keys do)      type "some text"   send text to the focused
//                            field
//   screenshot out.png       expect-active Name         expect-inactive Name
//   expect-text Name "text"  the label on Name (or its first child label) reads exactly this
//   expect-shown Name        active and not faded out by its groups   expect-hidden Name
//   expect-lit Name          its 2D light (on it or a child) is on and gives light   expect-unlit Name
//   quit
//   ads / store / expect-log: the stand-in services (ScriptServiceCommands.h)
// Blank lines and lines starting with # are skipped. A line that does not parse (a number out of range
// too) is an error with its line number before anything runs; a failed expectation ends the run with a
// message and exit code 1.
//
// What ends a run: the script's last command or quit. A headless run stops the script after 600 s of game
// time, or when --seconds or --frames run out; a script stopped before its end, or by the window being
// closed, ends the run with a message and exit code 1.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Vec.h"
#include "engine/core/World.h"

namespace engine {

struct ScriptCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// The commands, or "line N: ..." when the script does not parse.
Result<std::vector<ScriptCommand>> ParseScript(const std::string& text);

class ScriptRunner : public FrameSystem {
public:
    using ScreenshotFn = std::function<bool(const std::string& path)>;

    ScriptRunner(World& world, std::vector<ScriptCommand> commands, ScreenshotFn screenshot);
    ~ScriptRunner() override;

    void OnInput() override;
    void OnFrameEnd() override;

    bool Finished() const { return finished_; }
    // The line of the command under way (the last one started, else the first), for a run cut short.
    int CurrentLine() const {
        if (commands_.empty()) return 0;
        return commands_[next_ > 0 ? next_ - 1 : 0].line;
    }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

private:
    bool RunOne(const ScriptCommand& c); // false: wait before the next command
    bool PointArg(const ScriptCommand& c, std::size_t first, Vec2& out);
    void Fail(const ScriptCommand& c, const std::string& why);
    void PressAt(Vec2 p);
    void ReleaseAt(Vec2 p);
    void MoveTo(Vec2 p);

    World& world_;
    std::vector<ScriptCommand> commands_;
    ScreenshotFn screenshot_;
    std::size_t next_ = 0;
    double waitUntil_ = -1.0;
    long framesLeft_ = 0;
    // Actions that span frames: the release of a tap, a drag's steps, a held key.
    struct Drag {
        Vec2 from, to;
        int step = 0;
    };
    struct HeldKey {
        int key;
        double until;
    };
    bool Busy() const { return releaseAt_.has_value() || drag_.has_value() || held_.has_value(); }
    void ContinueSpans();
    std::optional<Vec2> releaseAt_;
    std::optional<Drag> drag_;
    std::optional<HeldKey> held_;
    std::string pendingShot_;
    bool finished_ = false;
    std::string failure_;
    // Every line logged since the start, for expect-log.
    std::shared_ptr<std::vector<std::string>> logged_ = std::make_shared<std::vector<std::string>>();
    int logSink_ = 0;
};

} // namespace engine
