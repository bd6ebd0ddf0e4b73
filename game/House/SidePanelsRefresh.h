#pragma once
// Every change of the character's furniture or of the computer screen ends by redrawing the side panels'
// pictures; nothing while there are none.
void RefreshSidePanels();
