#include "game/House/SidePanelsRefresh.h"

// Placeholder until the side panels exist: then this becomes
//     if (SidePanels::Instance) SidePanels::Instance->UpdateAllToggleButtonSprites();
void RefreshSidePanels() {}
