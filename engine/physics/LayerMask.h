#pragma once
// Named physics layers (a scene object's Layer() is the number) and masks of them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int LayerCount = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int DetectingFurniture = 6;
    static constexpr int Ground = 7;
    static constexpr int Everything = -1;
    // Ray casts reach every layer but "Ignore Raycast" unless told otherwise.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LayerCount && (mask & (1 << layer));
    }
};

} // namespace engine
