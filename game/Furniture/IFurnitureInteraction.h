#pragma once
// What the player needs from a piece of furniture: reacting to the player's arrival and departure, the
// x the player walks to, and whether the player vanishes into it (the bed, the desk chair).
class IFurnitureInteraction {
public:
    virtual ~IFurnitureInteraction() = default;
    virtual void OnPlayerArrive() = 0;
    virtual void OnPlayerDepart() = 0;
    virtual float InteractionX() const = 0;
    virtual bool PlayerShouldDisappear() const = 0;
};
