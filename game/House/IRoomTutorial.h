#pragma once
// What the player's walking and the furniture ask of the first-run tutorial. The tutorial component
// implements this when it joins the room; until then no object does and every question is skipped.
// Found by type among active objects, like the tutorial itself.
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
