/*
 * Gives each graphic a RectTransform and computes its final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"

namespace engine {

void Graphic::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

RectTransform* Graphic::Transform() const {
    return Owner().GetComponent<RectTransform>();
}

Color Graphic::DrawColor(float groupAlpha) const {
    // Group opacity scales alpha alone: 0.8 with tint 0.5 and group 0.5 gives 0.2.
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * groupAlpha};
}

} // namespace engine
