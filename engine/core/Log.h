#pragma once
// The core's own error channel. It forwards to the engine log once that is installed, so the core
// stays free of any file or sink handling.
#include <functional>
#include <string_view>

namespace engine {

class CoreLog {
public:
    using Sink = std::function<void(std::string_view)>;
    static void Error(std::string_view message);
    static void SetSink(Sink sink);
};

} // namespace engine
