#pragma once
// The advertising service's stand-in on the desktop. It answers on game time like the real one: the
// initialisation after a moment, a load readies its placement, and a showing of a ready placement puts a
// full-screen ad over everything (a picture, a countdown, a close button; it takes every tap). Closing
// before the countdown ends is a skip, after it a completion; a tap on the picture is a click.
//
// A mode tells it how to behave, for runs (--ads), scripts ("ads MODE") and unit tests ("manual", where
// the test answers every call itself). Modes are never stored: a run starts interactive unless told.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/services/AdService.h"
#include "engine/services/DelayedCalls.h"

namespace engine {

class Label;

class LocalAdService : public AdService,
                       public FrameSystem,
                       public std::enable_shared_from_this<LocalAdService> {
public:
    enum class Mode {
        Interactive, // the player closes the ad
        Complete,    // the ad closes itself at the countdown's end, completed
        Skip,        // ... skipped
        Unknown,     // ... with the unknown state
        FailShow,    // every showing fails
        FailLoad,    // every load fails
        FailInit,    // the initialisation fails
        NoInit,      // the initialisation never answers
        Manual,      // nothing answers by itself: tests call the Finish... operations
    };
    // The words of --ads and of the script's "ads" command.
    static Result<Mode> ParseMode(const std::string& word);
    static const char* ModeWords();

    static constexpr double AnswerDelay = 0.2; // seconds before an init or load answers
    static constexpr double CountdownSeconds = 5.0;

    explicit LocalAdService(World& world, Mode mode = Mode::Interactive);
    ~LocalAdService() override;

    void SetMode(Mode mode) { mode_ = mode; }
    Mode GetMode() const { return mode_; }
    bool IsShowing() const { return showing_.active; }
    bool IsReady(const std::string& placementId) const;

    void Initialize(const std::string& gameId, bool testMode,
                    ServiceListener<IAdInitListener> listener) override;
    void Load(const std::string& placementId, ServiceListener<IAdLoadListener> listener) override;
    void Show(const std::string& placementId, ServiceListener<IAdShowListener> listener) override;

    void OnInput() override;

    // Manual mode: what was asked ("init GAMEID", "load P", "show P"), and the answers a test gives.
    const std::vector<std::string>& Calls() const { return calls_; }
    void FinishInit(bool succeeded = true);
    void FinishLoad(const std::string& placementId, bool succeeded = true);
    void FinishShow(const std::string& placementId, AdCompletionState state);
    void FailShow(const std::string& placementId);
    // The overlay's close button, as the player taps it.
    void CloseOverlay();

private:
    struct Showing {
        bool active = false;
        std::string placement;
        ServiceListener<IAdShowListener> listener;
        double startedAt = 0;
        bool countdownOver = false;
    };

    void StartShowing(const std::string& placementId, ServiceListener<IAdShowListener> listener);
    void EndShowing(AdCompletionState state);
    void BuildOverlay();
    void UpdateCountdown();

    World& world_;
    Mode mode_;
    bool testMode_ = false;
    bool initialized_ = false;
    ServiceListener<IAdInitListener> initListener_;
    std::map<std::string, ServiceListener<IAdLoadListener>> loadListeners_;
    std::map<std::string, ServiceListener<IAdShowListener>> showListeners_;
    std::vector<std::string> ready_;
    DelayedCalls later_;
    std::vector<std::string> calls_;
    Showing showing_;
    Handle<SceneObject> overlay_;
    Handle<Label> countdown_;
};

} // namespace engine
