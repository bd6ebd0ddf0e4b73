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
        {"--bogus"},           {"--frames"},          {"--headless", "--frames", "-1"},
        {"--headless", "--frames", "2.5"}, {"--headless", "--seconds", "nan"}, {"--seconds", "3"},
        {"--data-dir", ""},    {"--headless", "--frame-length", "0"},
        {"--reachability"},    {"--reachability", "wifi"},
    };
    for (const auto& args : bad) {
        const auto r = ParseOptions(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}
