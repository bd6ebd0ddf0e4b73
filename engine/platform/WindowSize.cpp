#include "engine/platform/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitWindowSize(int usableWidth, int usableHeight, float share) {
    // Rounded: 0.9f is a little below nine tenths, and 1040 x 0.9f must still give 936.
    const int w = static_cast<int>(std::lround(static_cast<double>(std::max(usableWidth, 0)) * share));
    const int h = static_cast<int>(std::lround(static_cast<double>(std::max(usableHeight, 0)) * share));
    // Whole multiples of 16:9, so both sides stay whole pixels.
    const int steps = std::max(std::min(w / 16, h / 9), 1);
    return {steps * 16, steps * 9};
}

} // namespace engine
