#pragma once
// Owns the live save record: loads it (or makes a fresh one), pushes its values into the game's objects
// once each exists, autosaves, and saves on pause and quit.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Data/SaveData.h"

class IFurnitureInteraction;

class GameManager : public engine::Component {
public:
    // One restore step of the load sequence: waits for its test (when it has one), then restores.
    struct RestoreStep {
        std::string name;
        std::function<bool()> ready;
        std::function<void(SaveData&)> restore;
    };
    // One refresh block of SaveEverything: copies an owner's live state into the record. `afterStep` names
    // the restore step that must have run first; until then a save during loading leaves that part alone,
    // so an owner not yet restored cannot write its start-up values over the loaded record.
    struct RefreshBlock {
        std::string afterStep;
        std::function<void(SaveData&)> refresh;
    };

    static engine::Handle<GameManager> Instance;
    static bool IsLoading;
    // A load is running: there is a game manager and it has not finished restoring. Without one (a scene
    // or test with no save) nothing waits.
    static bool Loading() { return Instance && IsLoading; }

    // Seconds between autosaves; read anew at the start of every wait.
    float autoSaveInterval = 60.0f;
    // A step that has waited this long for its owner says so in the log (the wait itself goes on).
    float stuckStepWarningSeconds = 10.0f;

    void SaveEverything();
    // Runs `write` once a save requested after this call is on the disk: for a settings mark that must not
    // land before the save holding the same claim. Checked every frame and once more after the quit save;
    // one whose save never lands is dropped (the record holds the claim, and the next load writes it back).
    void AfterNextSave(std::function<void()> write);
    // The live record itself, or none before the load's result has arrived.
    SaveData* GetCurrentSave();
    IFurnitureInteraction* FindBed() const;

    // The ordered lists, set before creation: the scene gives the game's (SaveSteps), tests their own to
    // exercise the framework alone. Empty lists restore and refresh nothing.
    std::vector<RestoreStep> restoreSteps;
    std::vector<RefreshBlock> refreshBlocks;
    // Given a record read from the disk before the restore steps run; the scene sets it to
    // RewardClaims::WriteBackToSettings, which marks a claim whose save landed but whose settings mark did
    // not (a kill between the two).
    std::function<void(const SaveData&)> onRecordLoaded;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    engine::Routine LoadGameSequence();
    engine::Routine AutoSaveLoop();
    engine::Routine WaitFor(std::function<bool()> test, std::string stepName);
    bool StepHasRun(const std::string& name) const;
    void RunWritesAfterSaves();

    struct WriteAfterSave {
        std::uint64_t afterSave; // runs once a save numbered above this one is written
        std::function<void()> write;
    };
    std::vector<WriteAfterSave> writesAfterSave;

    std::optional<SaveData> currentSave;
    std::vector<std::string> stepsRun;
};
