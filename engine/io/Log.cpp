#include "engine/io/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    int file = -1;
    std::map<int, Log::Sink> sinks;
    std::vector<int> removedWhileWriting;
    int nextSinkId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Set while this thread runs the sinks, so a sink that logs neither deadlocks nor recurses.
thread_local bool insideSink = false;

std::string FormatLine(LogLevel level, std::string_view message) {
    std::string line;
    line.reserve(message.size() + 12);
    line += '[';
    line += Log::LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    return line;
}

} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line = FormatLine(level, message);
    LogState& state = State();
    if (insideSink) {
        // This thread already holds the lock, so the flag may be read.
        if (state.stderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
        return;
    }
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
    // Written line by line, unbuffered, so the last words before a crash are on disk.
    if (state.file >= 0) Files::WriteFully(state.file, line);
    insideSink = true;
    for (auto& [id, sink] : state.sinks) {
        try {
            sink(level, message);
        } catch (...) {
            // A faulty listener must not take the logging thread down with it.
        }
    }
    insideSink = false;
    for (int id : state.removedWhileWriting)
        state.sinks.erase(id);
    state.removedWhileWriting.clear();
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file >= 0) ::close(state.file);
    state.file = -1;
    if (path.empty()) return true;
    // A fresh file, never the one a planted link points to: truncating that would destroy it.
    state.file = Files::CreateFresh(path);
    return state.file >= 0;
}

// Inside a sink this thread already holds the lock. Adding is safe then (map insertion keeps the walk's
// iterators valid); removing waits until the walk is over.
int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::unique_lock lock(state.mutex, std::defer_lock);
    if (!insideSink) lock.lock();
    const int id = state.nextSinkId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    if (insideSink) {
        state.removedWhileWriting.push_back(id);
        return;
    }
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

} // namespace engine
