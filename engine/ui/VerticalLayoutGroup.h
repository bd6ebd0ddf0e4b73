#pragma once
// Stacks the active children top to bottom, each at its own height, stretched to the width, and
// (optionally) grows this element to fit them. Lays out after every frame, or at once on request.
#include "engine/core/Component.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0.0f;
    bool stretchWidth = true;
    bool fitHeight = true;

    void OnCreate() override;
    void OnAfterFrame() override { Rebuild(); }
    // Lays the children out now, so their places (and this element's height) can be read at once.
    void Rebuild();
};

} // namespace engine
