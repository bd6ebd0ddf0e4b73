/*
 * Turns script text into a list of commands and checks it at two levels. The parsing tests compare
 * commands, arguments and exact error texts without running anything. The last test hands a parsed
 * script to a runner, which plays it into a focused text field as the world steps, so it needs a
 * world and the shared UI input, reset before and after.
 */
#include <gtest/gtest.h>

#include "engine/app/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiInput.h"

using engine::ParseScript;

TEST(Scripts, ParseGoodScripts) {
    auto r = ParseScript("# a comment\n\nwait 1.5\ntap 10 20\ntap PlayButton\ntype \"two words\"\n"
                         "key space 0.5\nexpect-text Title \"Say \\\"hi\\\"\"\nscreenshot a.png\nquit\n");
    ASSERT_TRUE(r.Ok()) << r.Error();
    // The comment and the blank line yield no command, so ten lines give eight.
    ASSERT_EQ(r->size(), 8u);
    EXPECT_EQ((*r)[3].args[0], "two words");
    EXPECT_EQ((*r)[5].args[1], "Say \"hi\"");
    EXPECT_EQ((*r)[5].line, 8);
}

TEST(Scripts, BadLinesNameTheirLine) {
    // The whole message is compared, so a changed limit or wording in the parser has to be changed
    // here as well.
    const std::pair<const char*, const char*> bad[] = {
        {"wait 1\nhop 3", "line 2: unknown command 'hop'"},
        {"wait", "line 1: wrong number of arguments for 'wait'"},
        {"wait -1", "line 1: 'wait' needs a number of seconds from 0 to 10000000"},
        {"tap 10 x", "line 1: a screen point is two numbers from -1000000 to 1000000"},
        {"type \"open", "line 1: unclosed quote"},
        {"key nokey", "line 1: no key named 'nokey'"},
        {"drag 1 2 3", "line 1: wrong number of arguments for 'drag'"},
        {"frames nan", "line 1: 'frames' needs a number from 0 to 1000000000"},
        // Numbers that would not fit the frame counter or a pixel are refused before anything runs.
        {"frames 1e300", "line 1: 'frames' needs a number from 0 to 1000000000"},
        {"wait 1e300", "line 1: 'wait' needs a number of seconds from 0 to 10000000"},
        {"tap 1e300 1e300", "line 1: a screen point is two numbers from -1000000 to 1000000"},
        {"move 5 -1e39", "line 1: a screen point is two numbers from -1000000 to 1000000"},
        {"drag 0 0 1e300 0", "line 1: 'drag' needs four numbers from -1000000 to 1000000"},
        {"key space 1e300", "line 1: a hold is a number of seconds from 0 to 10000000"},
    };
    for (const auto& [text, error] : bad)
        EXPECT_EQ(ParseScript(text).Error(), error) << text;
}

TEST(Scripts, EditingKeysReachAFocusedTextFieldAsAPlayersKeysDo) {
    engine::World world;
    engine::UiInput::Main().Reset();
    auto* field = world.CreateObject("Field")->AddComponent<engine::InputField>();
    world.Step(0.016f);
    field->ActivateInputField();
    ASSERT_TRUE(field->IsFocused());
    auto parsed = ParseScript("type \"abc\"\nkey backspace\nkey enter\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    // The commands are moved out of the parsed result, so it must not be read for its value after
    // this.
    engine::ScriptRunner runner(world, std::move(parsed).Value(), nullptr);
    // The runner advances with the world's steps. The limit of ten frames makes a script that
    // never finishes fail the test instead of hanging it.
    for (int i = 0; i < 10 && !runner.Finished(); ++i) {
        engine::UiInput::Main().BeginFrame();
        world.Step(0.016f);
    }
    EXPECT_TRUE(runner.Finished());
    // Typing gives "abc" and backspace takes the last letter. Enter adds nothing to the text.
    EXPECT_EQ(field->Text(), "ab");
    EXPECT_FALSE(field->IsFocused()) << "enter ends the editing";
    engine::UiInput::Main().Reset();
}
