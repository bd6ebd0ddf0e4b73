// The restore steps and refresh blocks, in the order the load sequence and SaveEverything run them.
// Each owner of a part of the record adds its entry here, and only here.
#include "game/Data/GameManager.h"

std::vector<GameManager::RestoreStep> GameManager::BuildRestoreSteps() { return {}; }

std::vector<GameManager::RefreshBlock> GameManager::BuildRefreshBlocks() { return {}; }
