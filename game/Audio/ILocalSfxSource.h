#pragma once
// Something in the room that plays a looping sound on a source of its own (a running tap, a humming
// fridge): the effects volume reaches that source only through this, when the player moves the slider.
class ILocalSfxSource {
public:
    virtual ~ILocalSfxSource() = default;
    // The effects volume is now v (0 to 1).
    virtual void FollowSfxVolume(float v) = 0;
};
