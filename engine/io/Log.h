#pragma once
// The one log of the engine and the game: three levels, to stderr, to the log file that start-up sets
// (app/main.cpp: "flatcast.log" in the data folder) and to every sink added (tests, the script's
// expect-log). Safe from any thread.
//
// Every line of ours starts with its area's tag in brackets: the class for the game's lines
// ("[PostButton] ..."), the module for the engine's ("[Core]", "[Display]", "[Sound]", "[Script]").
// The ad manager's lines are the exception: they are written untagged, word for word as they always were.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Starts a fresh log file at path (the previous run's log is replaced, a link or pipe of that name
    // too, without touching what it points to); an empty path stops file output. False when the file cannot
    // be opened; stderr output goes on either way.
    static bool SetFile(const std::string& path);

    // A sink hears every line with its level and the message as given. A sink may add or remove sinks,
    // itself too. Lines logged from inside a sink reach stderr only.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // For tests that log on purpose and want a quiet run.
    static void SetStderrEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

} // namespace engine
