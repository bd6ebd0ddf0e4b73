#pragma once
// Every change of the character's furniture or of the computer screen ends by redrawing the side panels'
// pictures. The changes are made below the side panels (the player, the fridge, the computer screen),
// so they raise this and the side panels, while there are any, listen and refresh.
#include "engine/core/Event.h"

class SidePanelsRefresh {
public:
    static engine::Event<> OnRefreshNeeded;
};

// Raises SidePanelsRefresh::OnRefreshNeeded.
void RefreshSidePanels();
