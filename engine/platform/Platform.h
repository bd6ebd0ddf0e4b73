#pragma once
// What the frame loop needs from the machine: events in, pictures out. The SDL backend and the
// headless one implement it; the game never sees which one runs. Both keep their files in the same
// folder (engine/io/DataFolder.h).
#include <functional>
#include <string>

namespace engine {

class RenderBackend;
class World;

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Init() = 0;
    // Reads pending events into the input state; raises pause and quit on the world.
    virtual void PumpEvents(World& world) = 0;
    virtual void Present() = 0;
    // Called after Present with the time (Clock::SteadySeconds) the frame began: returns when the display is
    // due for the next one, so frames never run faster than the display shows them, and after a frame that
    // showed nothing new it waits for events rather than spinning (an event ends the wait at once).
    virtual void AwaitNextFrame(double /*frameStart*/) {}
    virtual bool SaveScreenshot(const std::string& /*pngPath*/) { return false; }
    virtual void Shutdown() = 0;
    // The backend the frames are drawn with; null when drawing could not start.
    virtual RenderBackend* Backend() const = 0;

    // Set by whoever draws the frames: called before a screenshot so the backend holds a picture of the
    // last frame even when frames are not drawn unless asked for.
    std::function<void()> preparePicture;
};

} // namespace engine
