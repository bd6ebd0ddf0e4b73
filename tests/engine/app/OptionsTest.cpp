/*
 * Checks the command line parser through its Result: accepted arguments are read back as fields,
 * and refused ones must give a one-line error. Limits are tested on both sides, with the last
 * accepted value in one test and the first refused one in the list of bad lines. Each call parses
 * its own argument list, so no test depends on another or on an order.
 */
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using engine::ParseOptions;

TEST(Options, GoodCommandLines) {
    auto r = ParseOptions({"--headless", "--seconds", "5", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r->headless);
    EXPECT_DOUBLE_EQ(r->seconds, 5.0);
    EXPECT_EQ(r->dataDir, "/tmp/x");
    EXPECT_TRUE(ParseOptions({}).Ok());
    // Asking for help is a successful parse with a flag set, not an error.
    EXPECT_TRUE(ParseOptions({"--help"})->help);
    EXPECT_EQ(ParseOptions({"--reachability", "lan"})->reachability, "lan");
    // With no option given the text stays empty, which keeps "not asked for" apart from a chosen
    // mode.
    EXPECT_EQ(ParseOptions({})->reachability, "");
}

TEST(Options, BadCommandLinesGiveOneLineErrors) {
    // Some entries are wrong only in combination: "--seconds 3" is refused without "--headless",
    // and "--fullscreen" is refused with it.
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
        {"--size"},
        {"--size", "1920"},
        {"--size", "1920x"},
        {"--size", "x1080"},
        {"--size", "1920x1080x2"},
        {"--size", "-1280x720"},
        {"--size", "1280x-720"},
        {"--size", "1280.5x720"},
        {"--size", " 1280x720"},
        {"--size", "319x720"},
        {"--size", "1280x179"},
        {"--size", "7681x720"},
        {"--size", "1280x4321"},
        {"--size", "99999999999x720"},
        {"--headless", "--fullscreen"},
    };
    for (const auto& args : bad) {
        const auto r = ParseOptions(args);
        // The first argument is printed on failure, since the loop alone wouldn't show which entry
        // was accepted.
        EXPECT_FALSE(r.Error().empty()) << args[0];
        EXPECT_EQ(r.Error().find('\n'), std::string::npos);
    }
}

TEST(Options, TheShortestFrameAndValuesThatOnlyLookLikeOptionsAreTaken) {
    EXPECT_TRUE(ParseOptions({"--headless", "--frame-length", "0.0001"}).Ok());
    // A leading dash alone doesn't make a value an option: "-saves" is a folder, while "-h" and
    // "--headless" in the same place are refused.
    const auto r = ParseOptions({"--data-dir", "-saves", "--headless"});
    EXPECT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r->dataDir, "-saves");
    EXPECT_EQ(ParseOptions({"--data-dir", "--headless"}).Error(),
              "--data-dir needs a folder, not the option '--headless'");
}

TEST(Options, SizeAndFullScreen) {
    const auto r = ParseOptions({"--size", "1920x1080", "--fullscreen"});
    ASSERT_TRUE(r.Ok()) << r.Error();
    EXPECT_EQ(r->width, 1920);
    EXPECT_EQ(r->height, 1080);
    EXPECT_TRUE(r->fullscreen);
    // A capital X separates the numbers as well, and 320 by 180 is the smallest size taken; 319 or
    // 179 fails.
    const auto headless = ParseOptions({"--headless", "--size", "320X180"});
    ASSERT_TRUE(headless.Ok()) << headless.Error();
    EXPECT_EQ(headless->width, 320);
    EXPECT_EQ(headless->height, 180);
    EXPECT_TRUE(ParseOptions({"--size", "7680x4320"}).Ok());
    // Zero stands for no size asked for. It can't be mistaken for a request, since widths under
    // 320 are refused.
    const auto none = ParseOptions({});
    EXPECT_EQ(none->width, 0) << "the backend's own default";
    EXPECT_FALSE(none->fullscreen);
    EXPECT_EQ(ParseOptions({"--size", "10x10"}).Error(),
              "--size needs WIDTHxHEIGHT, from 320x180 to 7680x4320, not '10x10'");
    EXPECT_NE(engine::OptionsHelp().find("--size WxH"), std::string::npos);
    EXPECT_NE(engine::OptionsHelp().find("--fullscreen"), std::string::npos);
}
