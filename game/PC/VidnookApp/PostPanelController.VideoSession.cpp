// The post panel's mirror of its running video in the save record. For now only the end of a video is
// recorded (with the save that carries its totals); a video that is running when the game closes is not
// resumed at the next start, and the player posts it again.
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/Data/GameManager.h"

void PostPanelController::PersistVideoSessionStart() {}

void PostPanelController::PersistOngoingProgress() {}

void PostPanelController::ClearPersistedVideoSession() {
    GameManager* gm = GameManager::Instance.Get();
    SaveData* save = gm ? gm->GetCurrentSave() : nullptr;
    if (!save) return;
    save->VideoSession.IsActive = false;
    gm->SaveEverything();
}

void PostPanelController::RestoreOfflineSessionIfAny() {}

void PostPanelController::OnPause(bool paused) {
    if (paused && isPlaying) PersistOngoingProgress();
}

void PostPanelController::OnQuit() {
    if (isPlaying) PersistOngoingProgress();
}
