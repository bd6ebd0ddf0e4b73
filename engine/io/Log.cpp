#include "engine/io/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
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
    if (state.file.is_open()) {
        // Flushed line by line so the last words before a crash are on disk.
        state.file.write(line.data(), static_cast<std::streamsize>(line.size()));
        state.file.flush();
    }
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
    if (state.file.is_open()) state.file.close();
    state.file.clear();
    if (path.empty()) return true;
    state.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    return state.file.is_open();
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
