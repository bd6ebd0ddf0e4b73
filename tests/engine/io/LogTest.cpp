/*
 * Checks what the logger delivers to its sinks and its file. The fixture silences stderr and adds
 * a sink that collects level and text in lines, which the tests compare with what they logged. The
 * logger is static, so TearDown has to undo the sink, the file and the stderr setting before the
 * next test.
 */
#include "engine/io/Log.h"

#include "engine/io/Files.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using engine::Log;
using engine::LogLevel;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The message is copied because a string_view does not own its text. The sink captures
        // this, so it must be removed before the fixture goes away.
        sink = Log::AddSink([this](LogLevel level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    void TearDown() override {
        // One test has already removed this sink itself, so removing an id twice must do no harm.
        Log::RemoveSink(sink);
        Log::SetFile("");
        Log::SetStderrEnabled(true);
    }

    int sink = 0;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(LogTest, SinksHearLevelAndExactMessage) {
    Log::Info("[PostButton] Started cooldown");
    Log::Warning("w");
    Log::Error("Failed to Load Ad x: y - z");
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "[PostButton] Started cooldown"},
        {LogLevel::Warning, "w"},
        {LogLevel::Error, "Failed to Load Ad x: y - z"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(LogTest, RemovedSinkHearsNothingMore) {
    Log::RemoveSink(sink);
    Log::Info("after");
    EXPECT_TRUE(lines.empty());
}

TEST_F(LogTest, SinkMayLogAndRemoveItselfWithoutDeadlock) {
    int calls = 0;
    // Captured by reference, because the id is known only once AddSink has returned.
    int self = 0;
    self = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        Log::Info("from inside a sink");
        Log::RemoveSink(self);
    });
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(lines.size(), 2u); // the nested line reaches stderr only
}

TEST_F(LogTest, FileGetsEveryLineWithItsLevel) {
    enginetest::TempFolder folder;
    const std::string path = folder.File("log.txt");
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("hello");
    Log::Error("bad");
    std::string text;
    // The log file is still in use here, so each line must reach the file without waiting for it
    // to be closed.
    ASSERT_TRUE(engine::Files::ReadAllText(path, text));
    EXPECT_EQ(text, "[Info] hello\n[Error] bad\n");
    EXPECT_FALSE(Log::SetFile(folder.File("missing/log.txt")));
    // A failed SetFile must not stop the sinks.
    Log::Info("still heard");
    EXPECT_EQ(lines.back().second, "still heard");
}

// What already carries the log's name is replaced, never opened: a link's target keeps its bytes and a
// pipe cannot stall the start.
TEST_F(LogTest, FileReplacesALinkOrPipeOfItsNameWithoutTouchingTheTarget) {
    for (const char* planted : {"link", "fifo"}) {
        SCOPED_TRACE(planted);
        enginetest::TempFolder folder;
        const std::string path = folder.File("flatcast.log");
        const std::string other = folder.File("other.txt");
        ASSERT_TRUE(engine::Files::WriteAllText(other, "keep me"));
        if (std::string(planted) == "link")
            ASSERT_EQ(::symlink(other.c_str(), path.c_str()), 0);
        else
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        ASSERT_TRUE(Log::SetFile(path));
        Log::Info("line");
        Log::SetFile("");
        std::string text;
        ASSERT_TRUE(engine::Files::ReadAllText(other, text));
        EXPECT_EQ(text, "keep me");
        ASSERT_TRUE(engine::Files::ReadAllText(path, text));
        EXPECT_EQ(text, "[Info] line\n");
    }
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    // The vector has no lock of its own, so the logger must call sinks one at a time. Four threads
    // with 200 lines each make the 800 expected below.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Log::Info("thread " + std::to_string(t));
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& [level, message] : lines)
        EXPECT_EQ(message.rfind("thread ", 0), 0u);
}

} // namespace
