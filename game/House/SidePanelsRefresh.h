#pragma once
// Every change of the character's furniture ends by redrawing the side panels' furniture shortcuts.
// The side panels join the room later; until then this does nothing.
void RefreshSidePanels();
