#pragma once
// A stand-in for the first-run tutorial: its four flags are set by the test, and it counts the calls
// that would advance it.
#include "engine/core/Component.h"
#include "game/House/IRoomTutorial.h"

class FakeRoomTutorial : public engine::Component, public IRoomTutorial {
public:
    bool transitioning = false;
    bool walk = false;
    bool pc = false;
    bool inPc = false;
    int groundClicks = 0;
    int pcCompletions = 0;

    bool IsTransitioning() const override { return transitioning; }
    bool IsInPcTutorialActive() const override { return inPc; }
    bool IsWalkTutorialActive() const override { return walk; }
    bool IsPCTutorialActive() const override { return pc; }
    void OnGroundClickedDuringWalkTutorial() override { ++groundClicks; }
    void OnPCTutorialComplete() override { ++pcCompletions; }
};
