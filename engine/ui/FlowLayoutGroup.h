#pragma once
// Lines the active children up left to right, each as wide as its text (a child with a label) or its
// own width, and starts a new row where the next one would not fit. So a row of figures stays evenly
// spaced whichever of them show and however long their numbers grow.
#include "engine/core/Component.h"

namespace engine {

class FlowLayoutGroup : public Component {
public:
    float spacing = 24.0f;   // between neighbours in a row
    float rowSpacing = 8.0f; // between rows

    void OnCreate() override;
    void OnAfterFrame() override { Rebuild(); }
    // Lays the children out now, so their places can be read at once.
    void Rebuild();
};

} // namespace engine
