#include "game/Kitchen/RefrigeratorInventory.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/House/GenericFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"
#include "game/House/SidePanelsRefresh.h"

void RefrigeratorInventory::CloseInventory() {
    if (engine::SceneObject* panel = inventoryPanel.Get()) panel->SetActive(false);
    PlayerMovement* player = PlayerMovement::Instance.Get();
    IFurnitureInteraction* current = player ? player->GetCurrentInteractingFurniture() : nullptr;
    IFurnitureInteraction* leaving = ownerFurniture ? ownerFurniture.Get() : current;
    if (leaving) {
        leaving->OnPlayerDepart();
        if (player) {
            std::vector<PlayerMovement::FurnitureRef>& arrived = player->GetArrivedFurniture();
            const auto it =
                std::find_if(arrived.begin(), arrived.end(),
                             [leaving](const PlayerMovement::FurnitureRef& r) { return r.Is(leaving); });
            if (it != arrived.end()) arrived.erase(it);
            // Only out of this piece: freeing the character from another one would skip that piece's
            // departure (at the desk the monitor would stay lit and humming).
            if (!current || current == leaving) player->ExitInteraction();
        }
    } else if (player) {
        player->ExitInteraction();
    }
    RefreshSidePanels();
}
