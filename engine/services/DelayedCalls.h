#pragma once
// Calls due after some seconds of game time, run in the order they fell due. The stand-in services use
// it to answer a moment after being asked, as a real service on the network would.
#include <functional>
#include <vector>

namespace engine {

class DelayedCalls {
public:
    void After(double seconds, std::function<void()> fn);
    // Runs every call that is due now; calls added meanwhile wait for a later pass.
    void RunDue();
    bool Empty() const { return calls_.empty(); }

private:
    struct Call {
        double due;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
};

} // namespace engine
