#pragma once
// Where random draws come from. The game draws through Random; tests swap the source to pin every draw.
#include <cstdint>

namespace engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;

    // An integer in [a, b); a >= b gives a.
    virtual int RangeInt(int a, int b) = 0;
    // A float between a and b, both ends included.
    virtual float RangeFloat(float a, float b) = 0;
};

} // namespace engine
