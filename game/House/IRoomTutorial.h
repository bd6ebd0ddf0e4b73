#pragma once
// What the player's walking, the furniture, the computer and the side panels ask of the first-run
// tutorial (TutorialManager implements it). Found by type among active objects; where none is found,
// every question reads as "no phase running".
class IRoomTutorial {
public:
    virtual ~IRoomTutorial() = default;
    virtual bool IsTransitioning() const = 0;
    virtual bool IsInPcTutorialActive() const = 0;
    virtual bool IsWalkTutorialActive() const = 0;
    virtual bool IsPCTutorialActive() const = 0;
    virtual void OnGroundClickedDuringWalkTutorial() = 0;
    virtual void OnPCTutorialComplete() = 0;
};
