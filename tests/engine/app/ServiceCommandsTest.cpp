// The stand-in services' options and script commands: good words are taken, anything else is an error
// before the game runs.
#include <gtest/gtest.h>

#include "engine/app/Options.h"
#include "engine/app/ScriptRunner.h"

TEST(ServiceOptions, ModesForTheAdAndStoreStandIns) {
    // The store option carries its argument after a colon: "late:2.5" is split into the mode
    // "late" and the text "2.5", which stays a string in the options.
    auto r = engine::ParseOptions({"--ads", "fail-show", "--store", "late:2.5"});
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r->adsMode, "fail-show");
    EXPECT_EQ(r->storeMode, "late");
    EXPECT_EQ(r->storeArgument, "2.5");
    // The argument has to fit the mode: "late" needs one and it must be a number, so "late" and
    // "late:soon" both fail, while "ok" refuses the one it is given.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--ads", "sometimes"},
                                                                  {"--ads"},
                                                                  {"--store", "late"},
                                                                  {"--store", "late:soon"},
                                                                  {"--store", "ok:x"},
                                                                  {"--store", "unavailable"}}) {
        const auto bad = engine::ParseOptions(args);
        EXPECT_FALSE(bad.Error().empty()) << args.back();
        EXPECT_EQ(bad.Error().find('\n'), std::string::npos);
    }
}

TEST(ServiceCommands, ParseOrNameTheirLine) {
    // In a script the delay is a word of its own, "store late 3", not joined by a colon as on the
    // command line. Each of the six lines becomes one command.
    const auto good = engine::ParseScript("ads complete\nstore cancel\nstore late 3\nstore deliver "
                                          "5k_dc\nstore currency EUR\nexpect-log \"a line\"\n");
    ASSERT_TRUE(good.Ok()) << good.Error();
    EXPECT_EQ(good->size(), 6u);
    // The second entry puts a good line first, to show that the error counts lines and not only
    // bad commands.
    const std::pair<const char*, const char*> bad[] = {
        {"ads\n", "line 1: 'ads' needs one mode"},
        {"wait 1\nads often\n",
         "line 2: 'ads' needs interactive, complete, skip, unknown, fail-show, fail-load, "
         "fail-init, no-init or manual, not 'often'"},
        {"store deliver\n", "line 1: 'store deliver' needs a product id"},
        {"store currency euro\n", "line 1: 'store currency' needs a three-letter code such as EUR"},
        {"expect-log\n", "line 1: 'expect-log' needs one text"},
    };
    for (const auto& [text, error] : bad)
        EXPECT_EQ(engine::ParseScript(text).Error(), error) << text;
}
