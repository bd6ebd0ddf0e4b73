#include <gtest/gtest.h>

#include "engine/app/Options.h"

using engine::ParseOptions;

TEST(Options, GoodCommandLines) {
    auto r = ParseOptions({"--headless", "--seconds", "5", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(r.options.seconds, 5.0);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_TRUE(ParseOptions({}).error.empty());
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
    EXPECT_EQ(ParseOptions({"--reachability", "lan"}).options.reachability, "lan");
    EXPECT_EQ(ParseOptions({}).options.reachability, "");
}

TEST(Options, BadCommandLinesGiveOneLineErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "2.5"},
        {"--headless", "--seconds", "nan"},
        {"--seconds", "3"},
        {"--data-dir", ""},
        {"--headless", "--frame-length", "0"},
        {"--reachability"},
        {"--reachability", "wifi"},
        // So short that a frame no longer moves the clock: the run would never end.
        {"--headless", "--frame-length", "1e-40"},
        {"--headless", "--frame-length", "1e-300"},
        {"--headless", "--frame-length", "0.00009"},
        // An option where a value belongs is a forgotten value, not a folder or file name.
        {"--data-dir", "--headless"},
        {"--script", "--help"},
        {"--screenshot", "-h"},
    };
    for (const auto& args : bad) {
        const auto r = ParseOptions(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(Options, TheShortestFrameAndValuesThatOnlyLookLikeOptionsAreTaken) {
    EXPECT_TRUE(ParseOptions({"--headless", "--frame-length", "0.0001"}).error.empty());
    const auto r = ParseOptions({"--data-dir", "-saves", "--headless"});
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.options.dataDir, "-saves");
    EXPECT_EQ(ParseOptions({"--data-dir", "--headless"}).error,
              "--data-dir needs a folder, not the option '--headless'");
}
