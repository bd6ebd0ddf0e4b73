/*
 * Reads the command line into an Options value, or into one line of text about the first problem.
 * ParseOptions walks the arguments once; an option that takes a value fetches it through the value
 * lambda, which moves the loop index past it. Numbers and sizes go through two strict parsers, the
 * ads and store words through the parsers of those services. Rules between options come after the
 * loop.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cmath>

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalStore.h"

namespace engine {

namespace {
// The text must be a number from end to end: "5s" stops at the s and is refused. from_chars also
// reads "nan", which compares false in range checks such as n > 1e9 and would pass them, hence
// isfinite.
bool ParseNumber(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}
// "1920x1080": two whole numbers within the accepted range.
bool ParseSize(const std::string& text, int& width, int& height) {
    // In "1920x1080x" the second x stays in the height's part and leaves text unread, so the size
    // is refused; in "x1080" the width's part is empty. Width and height can be written before a
    // refusal, but ParseOptions then drops the Options they belong to.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto whole = [](const char* first, const char* last, int& out) {
        auto [ptr, ec] = std::from_chars(first, last, out);
        return first != last && ec == std::errc() && ptr == last;
    };
    const char* begin = text.data();
    if (!whole(begin, begin + x, width) || !whole(begin + x + 1, begin + text.size(), height)) return false;
    return width >= MinSizeWidth && width <= MaxSizeWidth && height >= MinSizeHeight &&
           height <= MaxSizeHeight;
}
} // namespace

// Stops at the first error. An option given twice keeps its last value: "--seconds 5 --seconds 8"
// runs with 8.
Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::string missing; // why value() found no value
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returns a pointer into args, or null with the reason in missing. The index moves only
        // when a value is taken, so the loop's own ++i then lands on the next option. A second
        // call for the same option would take another argument.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                missing = a + " needs " + what;
                return nullptr;
            }
            // "--data-dir --headless" forgot its folder; taking the option as the folder's name would
            // hide that mistake.
            const std::string& next = args[i + 1];
            // A single dash still counts as a value, so "--seconds -1" reaches the range check and
            // gets the message about the range.
            if (next.rfind("--", 0) == 0 || next == "-h") {
                missing = a + " needs " + what + ", not the option '" + next + "'";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            double n = 0;
            if (!v) return Fail(missing);
            // Parsed as a double, so "1e3" means 1000 frames, while floor refuses 2.5. The limit
            // of 1e9 keeps the cast to int defined.
            if (!ParseNumber(*v, n) || n < 0 || n > 1e9 || n != std::floor(n)) {
                return Fail("--frames needs a whole number from 0 to 1000000000, not '" + *v + "'");
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return Fail(missing);
            if (!ParseNumber(*v, o.seconds) || o.seconds < 0 || o.seconds > 1e7) {
                return Fail("--seconds needs a number from 0 to 10000000, not '" + *v + "'");
            }
        } else if (a == "--frame-length") {
            const std::string* v = value("a frame length in seconds");
            if (!v) return Fail(missing);
            // Far below a millisecond a frame no longer moves the game clock (it is kept in single
            // precision), and a run would never reach its end.
            if (!ParseNumber(*v, o.frameLength) || o.frameLength < MinFrameLength || o.frameLength > 1.0) {
                return Fail("--frame-length needs a number of seconds from 0.0001 to 1, not '" + *v + "'");
            }
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return Fail(missing);
            // An empty dataDir stands for the default folder, so an empty argument, as from an
            // unset shell variable, must not be stored: the run would use the player's own folder.
            if (v->empty()) {
                return Fail("--data-dir needs a folder");
            }
            o.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a PNG file name");
            if (!v) return Fail(missing);
            o.screenshot = *v;
        } else if (a == "--script") {
            const std::string* v = value("a script file");
            if (!v) return Fail(missing);
            o.script = *v;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--reachability") {
            const std::string* v = value("none, carrier or lan");
            if (!v) return Fail(missing);
            // An empty word is refused too, since an empty reachability means the device's own
            // network.
            if (*v != "none" && *v != "carrier" && *v != "lan") {
                return Fail("--reachability needs none, carrier or lan, not '" + *v + "'");
            }
            o.reachability = *v;
        } else if (a == "--ads") {
            const std::string* v = value("a mode");
            if (!v) return Fail(missing);
            // ParseMode serves only as a check here; Options carries the word as text.
            if (!LocalAdService::ParseMode(*v)) {
                return Fail("--ads needs " + std::string(LocalAdService::ModeWords()) + ", not '" + *v + "'");
            }
            o.adsMode = *v;
        } else if (a == "--store") {
            const std::string* v = value("a mode");
            if (!v) return Fail(missing);
            // "late:3", "unavailable:5k_dc": the mode's argument after a colon.
            const std::size_t colon = v->find(':');
            // "late:3" splits into "late" and "3". For "ok" find gives npos, so substr takes the
            // whole word and the argument is empty. Later colons stay in the argument.
            const std::string word = v->substr(0, colon);
            const std::string argument = colon == std::string::npos ? "" : v->substr(colon + 1);
            if (const Result<LocalStore::Mode> mode = LocalStore::ParseMode(word, argument); !mode) {
                return Fail("--store: " + mode.Error());
            }
            o.storeMode = word;
            o.storeArgument = argument;
        } else if (a == "--size") {
            const std::string* v = value("a size such as 1920x1080");
            if (!v) return Fail(missing);
            if (!ParseSize(*v, o.width, o.height)) {
                return Fail("--size needs WIDTHxHEIGHT, from " + std::to_string(MinSizeWidth) + "x" +
                            std::to_string(MinSizeHeight) + " to " + std::to_string(MaxSizeWidth) + "x" +
                            std::to_string(MaxSizeHeight) + ", not '" + *v + "'");
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-mouse-touch") {
            o.mouseAsTouch = false;
        } else {
            return Fail("unknown option '" + a + "' (try --help)");
        }
    }
    // Checked after the loop so the order of options does not matter: "--frames 10 --headless" is
    // accepted. Both start at -1, so a given 0 counts as set. These rules apply with --help too.
    if ((o.frames >= 0 || o.seconds >= 0) && !o.headless)
        return Fail("--frames and --seconds go with --headless");
    if (o.fullscreen && o.headless) return Fail("--fullscreen needs a window, not --headless");
    return o;
}

// Written by hand to match the parser and constants such as MinFrameLength (0.0001),
// ScriptTimeLimitSeconds (600) and the default headless size. Changing one of them means changing
// this text.
std::string OptionsHelp() {
    return "Usage: flatcast [options]\n"
           "  --headless            run the game without window, sound or input\n"
           "                        (for 5 s of game time, or until the script ends)\n"
           "  --frames N            with --headless: stop after N frames\n"
           "  --seconds S           with --headless: stop after S seconds of game time\n"
           "  --frame-length S      with --headless: seconds per frame, 0.0001 to 1 (default 1/60)\n"
           "  --data-dir DIR        keep the save file, settings and log in DIR (default: "
           "$FLATCAST_DATA_DIR,\n"
           "                        else $XDG_DATA_HOME/flatcast, else ~/.local/share/flatcast: the same\n"
           "                        folder with or without a window; a game that an earlier windowed\n"
           "                        version kept in ~/.local/share/Flatcast/flatcast is copied over)\n"
           "  --screenshot FILE     write the last frame to FILE (PNG)\n"
           "  --script FILE         play the commands in FILE (tap, wait, type, screenshot, expect-text...;\n"
           "                        see engine/app/ScriptRunner.h). A headless run ends with the script,\n"
           "                        or stops it after 600 s of game time (--seconds and --frames set other\n"
           "                        limits); a script stopped before its end exits with code 1\n"
           "  --demo                start in the demonstration scene of every interface control\n"
           "  --reachability R      report the network as none, carrier or lan (for tests)\n"
           "  --size WxH            the picture's size in pixels, e.g. 1920x1080 (headless default\n"
           "                        1280x720; the window's default is the largest 16:9 size that fits the\n"
           "                        screen)\n"
           "  --fullscreen          open the window full screen (F11 or Alt+Enter switches while playing)\n"
           "  --no-mouse-touch      the mouse does not act as the touchscreen\n"
           "  --ads MODE            the stand-in ad service: interactive (default), complete, skip,\n"
           "                        unknown, fail-show, fail-load, fail-init or no-init\n"
           "  --store MODE          the stand-in store: ok (default), fail, cancel, unavailable:ID,\n"
           "                        late:SECONDS, fail-init, fail-init-message or no-init\n"
           "  --help                show this text\n";
}

} // namespace engine
