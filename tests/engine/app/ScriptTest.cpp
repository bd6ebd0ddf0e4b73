#include <gtest/gtest.h>

#include "engine/app/ScriptRunner.h"

using engine::ParseScript;

TEST(Scripts, ParseGoodScripts) {
    auto r = ParseScript("# a comment\n\nwait 1.5\ntap 10 20\ntap PlayButton\ntype \"two words\"\n"
                         "key space 0.5\nexpect-text Title \"Say \\\"hi\\\"\"\nscreenshot a.png\nquit\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.commands.size(), 8u);
    EXPECT_EQ(r.commands[3].args[0], "two words");
    EXPECT_EQ(r.commands[5].args[1], "Say \"hi\"");
    EXPECT_EQ(r.commands[5].line, 8);
}

TEST(Scripts, BadLinesNameTheirLine) {
    const std::pair<const char*, const char*> bad[] = {
        {"wait 1\nhop 3", "line 2: unknown command 'hop'"},
        {"wait", "line 1: wrong number of arguments for 'wait'"},
        {"wait -1", "line 1: 'wait' needs a number of at least 0"},
        {"tap 10 x", "line 1: a screen point is two numbers"},
        {"type \"open", "line 1: unclosed quote"},
        {"key nokey", "line 1: no key named 'nokey'"},
        {"drag 1 2 3", "line 1: wrong number of arguments for 'drag'"},
        {"frames nan", "line 1: 'frames' needs a number of at least 0"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(ParseScript(text).error, error) << text;
}
