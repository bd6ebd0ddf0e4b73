#pragma once
// The size a desktop window opens at when none is asked for.
namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The largest 16:9 size that fits the given share of the display's usable area (the part the taskbar and
// panels leave free): the interface is laid out for 16:9, so the window shows it without bars.
WindowSize FitWindowSize(int usableWidth, int usableHeight, float share = 0.9f);

} // namespace engine
