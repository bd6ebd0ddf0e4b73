#pragma once
// The restore steps and refresh blocks the game manager runs, in their order. They reach into every owner
// of a part of the record, so they live above all of them and the scene hands them to the game manager;
// the owners themselves see only GameManager.
#include <vector>

#include "game/Data/GameManager.h"

struct SaveSteps {
    static std::vector<GameManager::RestoreStep> BuildRestoreSteps();
    static std::vector<GameManager::RefreshBlock> BuildRefreshBlocks();
};
