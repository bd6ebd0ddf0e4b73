#pragma once
// A stand-in for the tutorial that answers whether its in-computer step is running.
#include "engine/core/Component.h"
#include "game/House/IRoomTutorial.h"

class FakeRoomTutorial : public engine::Component, public IRoomTutorial {
public:
    bool inPc = false;
    bool IsTransitioning() const override { return false; }
    bool IsInPcTutorialActive() const override { return inPc; }
    bool IsWalkTutorialActive() const override { return false; }
    bool IsPCTutorialActive() const override { return false; }
    void OnGroundClickedDuringWalkTutorial() override {}
    void OnPCTutorialComplete() override {}
};
