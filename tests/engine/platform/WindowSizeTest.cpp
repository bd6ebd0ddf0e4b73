#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/WindowSize.h"

TEST(WindowSize, TheLargest16By9SizeWithinNineTenthsOfTheUsableArea) {
    struct Case {
        int usableW, usableH, w, h;
    };
    const Case cases[] = {
        {1920, 1080, 1728, 972}, // a bare screen
        {1920, 1040, 1664, 936}, // a taskbar below: the height decides
        {2560, 1440, 2304, 1296},
        {1280, 1024, 1152, 648},  // a 5:4 screen: the width decides
        {3440, 1400, 2240, 1260}, // an ultra-wide one
        {0, 0, 16, 9},            // no size known: still a window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
        const engine::WindowSize s = engine::FitWindowSize(c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.w);
        EXPECT_EQ(s.height, c.h);
        EXPECT_EQ(s.width * 9, s.height * 16);
        EXPECT_LE(s.width, std::max(c.usableW, 16));
        EXPECT_LE(s.height, std::max(c.usableH, 9));
    }
}
