/*
 * Holds the shared event and the function that raises it.
 */
#include "game/House/SidePanelsRefresh.h"

engine::Event<> SidePanelsRefresh::OnRefreshNeeded;

void RefreshSidePanels() {
    SidePanelsRefresh::OnRefreshNeeded.Raise();
}
