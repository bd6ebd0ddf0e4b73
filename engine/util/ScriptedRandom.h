#pragma once
// A source that hands out queued values in order, so a test can say "the next draws are 0.5, 2, 37".
// Each queued value is returned as it is, whatever range the draw asked for; an integer draw truncates.
// When the queue runs dry a draw gives the low end of its range and is counted as a missed draw.
#include "engine/util/IRandomSource.h"

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <mutex>

namespace engine {

class ScriptedRandom : public IRandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values);

    ScriptedRandom& Push(double value);

    int RangeInt(int a, int b) override;
    float RangeFloat(float a, float b) override;

    std::size_t Remaining() const;
    std::size_t MissedDraws() const;

private:
    bool Pop(double& value);

    mutable std::mutex mutex;
    std::deque<double> queue;
    std::size_t missedDraws = 0;
};

} // namespace engine
