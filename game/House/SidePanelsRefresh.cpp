/*
 * Redraws the side panels' toggle pictures when a panel instance exists.
 */
#include "game/House/SidePanelsRefresh.h"

#include "game/UI/SidePanels.h"

void RefreshSidePanels() {
    if (SidePanels* panels = SidePanels::Instance.Get()) panels->UpdateAllToggleButtonSprites();
}
