/*
 * Runs one save record through its life: a coroutine started in OnStart loads or creates it, then
 * hands it to the restore steps one after another. Autosave, pause and quit all go through
 * SaveEverything, which lets the refresh blocks copy live state back into the record before it is
 * written. IsLoading ties the two directions together: while it is set, those three triggers save
 * nothing. Writes queued by AfterNextSave wait in a list that is checked against the number of the
 * last save written.
 */
#include "game/Data/GameManager.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/Data/SaveSystem.h"
#include "game/Furniture/IFurnitureInteraction.h"

using engine::Routine;
using engine::WaitFrame;
using engine::WaitSeconds;

engine::Handle<GameManager> GameManager::Instance;
bool GameManager::IsLoading = false;

void GameManager::OnCreate() {
    // A second manager destroys its whole object and leaves Instance pointing at the first.
    if (Instance && Instance.Get() != this) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
    Owner().GetWorld().KeepAlive(&Owner());
}

void GameManager::OnStart() {
    StartRoutine(LoadGameSequence());
    StartRoutine(AutoSaveLoop());
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the live manager's handle or its loading flag.
    if (Instance.Is(this)) {
        Instance.Reset();
        IsLoading = false;
    }
}

SaveData* GameManager::GetCurrentSave() {
    return currentSave ? &*currentSave : nullptr;
}

IFurnitureInteraction* GameManager::FindBed() const {
    engine::SceneObject* bed = Owner().GetWorld().FindWithTag("Bed");
    return bed ? bed->GetComponent<IFurnitureInteraction>() : nullptr;
}

bool GameManager::StepHasRun(const std::string& name) const {
    return std::find(stepsRun.begin(), stepsRun.end(), name) != stepsRun.end();
}

Routine GameManager::LoadGameSequence() {
    IsLoading = true;
    struct Arrival {
        bool arrived = false;
        std::optional<SaveData> record;
    };
    // Shared with the callback, so the result still has somewhere to land if this routine is gone
    // by then.
    auto arrival = std::make_shared<Arrival>();
    SaveSystem::LoadGameAsync([arrival](std::optional<SaveData> record) {
        arrival->record = std::move(record);
        arrival->arrived = true;
    });
    while (!arrival->arrived)
        co_await WaitFrame{};

    if (arrival->record) {
        currentSave = std::move(arrival->record);
        if (onRecordLoaded) onRecordLoaded(*currentSave);
    } else {
        // A fresh record skips onRecordLoaded, and is saved here only when a bed gives it a
        // starting position.
        currentSave.emplace();
        co_await WaitFrame{};
        if (IFurnitureInteraction* bed = FindBed()) {
            const float x = bed->InteractionX();
            currentSave->Player.Position = {x, -0.05f, 0.0f};
            currentSave->Player.CameraPosition = {x, 0.0f, -10.0f};
            SaveSystem::SaveGame(*currentSave);
        }
    }

    // Strictly in order: a step whose test stays false holds back all later ones and keeps
    // IsLoading set.
    for (const RestoreStep& step : restoreSteps) {
        if (step.ready) co_await WaitFor(step.ready, step.name);
        if (step.restore) step.restore(*currentSave);
        stepsRun.push_back(step.name);
    }

    co_await WaitFrame{};
    IsLoading = false;
}

Routine GameManager::WaitFor(std::function<bool()> test, std::string stepName) {
    const double began = engine::Time::SinceStart();
    bool warned = false;
    while (!test()) {
        if (!warned && engine::Time::SinceStart() - began >= stuckStepWarningSeconds) {
            warned = true;
            // On the title screen this is the normal state until Play loads the game scene; it only helps
            // to find an owner that a scene lacks.
            engine::Log::Info("[GameManager] Still waiting to restore " + stepName +
                              ": its object is not in an active scene yet");
        }
        co_await WaitFrame{};
    }
}

Routine GameManager::AutoSaveLoop() {
    for (;;) {
        co_await WaitSeconds(autoSaveInterval);
        // A tick that falls during loading is skipped, not postponed; the next comes a full
        // interval later.
        if (!IsLoading) SaveEverything();
    }
}

void GameManager::SaveEverything() {
    if (!currentSave) return;
    for (const RefreshBlock& block : refreshBlocks) {
        // Matters only for direct calls during loading. A block with an empty afterStep is
        // refreshed even then.
        if (IsLoading && !block.afterStep.empty() && !StepHasRun(block.afterStep)) continue;
        if (block.refresh) block.refresh(*currentSave);
    }
    SaveSystem::SaveGame(*currentSave);
}

void GameManager::AfterNextSave(std::function<void()> write) {
    writesAfterSave.push_back({SaveSystem::LastRequested(), std::move(write)});
}

void GameManager::OnFrame() {
    RunWritesAfterSaves();
}

void GameManager::RunWritesAfterSaves() {
    if (writesAfterSave.empty()) return;
    const std::uint64_t written = SaveSystem::LastWritten();
    std::vector<WriteAfterSave> due;
    std::erase_if(writesAfterSave, [&](WriteAfterSave& w) {
        // With save 4 the last requested at queueing, the write stays while written is 4 and runs
        // from 5 on.
        if (w.afterSave >= written) return false;
        due.push_back(std::move(w));
        return true;
    });
    // Run from a separate list, so a write may itself call AfterNextSave without disturbing the
    // queue being filtered.
    for (const WriteAfterSave& w : due)
        w.write();
}

void GameManager::OnPause(bool paused) {
    if (paused && !IsLoading) SaveEverything();
}

void GameManager::OnQuit() {
    if (IsLoading) return;
    SaveEverything();
    // The writer runs in the background; give the last save a moment to reach the disk before we exit,
    // and make it last through a power cut right after.
    SaveSystem::FlushAndSyncFolder(std::chrono::seconds(2));
    // Catches writes whose save landed during the flush, without relying on another frame.
    RunWritesAfterSaves();
}
