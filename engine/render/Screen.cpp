/*
 * Stores the shared picture size, at least one pixel each way.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    // A 0 x 720 size is kept as 1 x 720.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

} // namespace engine
