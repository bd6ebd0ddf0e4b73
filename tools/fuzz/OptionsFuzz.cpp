// libFuzzer target: any command line gives options or one line saying why not, never a crash, and options
// that are taken lie within the ranges the game relies on. Each argument ends at a NUL (or the input's
// end); the program's name is not among them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Options.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            arg.push_back(static_cast<char>(data[i]));
            continue;
        }
        args.push_back(arg);
        arg.clear();
    }
    if (!arg.empty()) args.push_back(arg);
    const engine::Result<engine::Options> parsed = engine::ParseOptions(args);
    if (!parsed) return 0;
    const engine::Options& o = parsed.Value();
    Require(o.frames >= -1 && o.frames <= 1'000'000'000);
    Require(o.seconds == -1.0 || (o.seconds >= 0.0 && o.seconds <= 1e7));
    Require(o.frameLength >= engine::MinFrameLength && o.frameLength <= 1.0);
    Require((o.width == 0 && o.height == 0) ||
            (o.width >= engine::MinSizeWidth && o.width <= engine::MaxSizeWidth &&
             o.height >= engine::MinSizeHeight && o.height <= engine::MaxSizeHeight));
    Require(o.reachability.empty() || o.reachability == "none" || o.reachability == "carrier" ||
            o.reachability == "lan");
    Require(o.headless || (o.frames < 0 && o.seconds < 0));
    Require(!(o.headless && o.fullscreen));
    return 0;
}
