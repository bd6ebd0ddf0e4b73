/*
 * Passes core errors to the installed sink, or writes them to standard error while the sink is
 * empty.
 */
#include "engine/core/Log.h"

#include <iostream>

namespace engine {

namespace {
CoreLog::Sink& SinkSlot() {
    static CoreLog::Sink sink;
    return sink;
}
} // namespace

void CoreLog::Error(std::string_view message) {
    if (SinkSlot()) {
        SinkSlot()(message);
    } else {
        std::cerr << message << '\n';
    }
}

void CoreLog::SetSink(Sink sink) {
    SinkSlot() = std::move(sink);
}

} // namespace engine
