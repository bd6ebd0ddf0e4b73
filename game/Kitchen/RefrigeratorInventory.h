#pragma once
// The close of a furniture's inventory panel (the fridge's, the cupboard's): hides the panel and takes the
// character out of the furniture, which departs.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

class GenericFurnitureInteraction;

class RefrigeratorInventory : public engine::Component {
public:
    engine::Handle<engine::SceneObject> inventoryPanel;
    // Without one, the furniture the character is in (or walking to) is the one left.
    engine::Handle<GenericFurnitureInteraction> ownerFurniture;

    // Bound to the panel's close button.
    void CloseInventory();
};
