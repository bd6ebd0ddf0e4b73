#pragma once
// The enabled lights of a frame reduced once to what a sum at many points needs
// (Light2D::ContributionAt, unrolled): the ambient level and the point lights' discs.
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class Light2D;

class LightField {
public:
    LightField() = default;
    explicit LightField(const std::vector<const Light2D*>& lights);

    // The light at a world point (rgb, before clamping).
    Vec3 At(Vec2 worldPoint) const;

private:
    struct Source {
        Vec2 at;
        float radius2 = 0;
        Vec3 colour;
    };
    std::vector<Source> sources_;
    Vec3 ambient_;
};

} // namespace engine
