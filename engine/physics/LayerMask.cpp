/*
 * Translates between layer numbers and names through one fixed table, where the position is the
 * layer number, and builds bit masks from names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, LayerMask::LayerCount> Names = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "DetectingFurniture", "Ground",
};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Slots after the listed names are empty, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i) {
        if (Names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return std::string(Names[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // "UI" (5) and "Ground" (7) give 32 | 128 = 160.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

} // namespace engine
