#pragma once
// The live post panel: runs one posted video as a live session. It plays the video for its length, turns
// the viewer simulation's reports into views, subscribers and live monetization counts, runs the chat
// feed and the box that bounces over the video picture, and at the end adds the session's figures to the
// channel and tells the post buttons through its events. The post buttons keep to one video at a time;
// a new session still ends whatever routines an earlier one left running.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "game/PC/VidnookApp/IPostPanel.h"
#include "game/PC/VidnookApp/VideoConfig.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;
class SceneObject;
class Slider;
class World;
} // namespace engine

class ChatLineDatabase;
class Monetization;
struct VideoSessionData;

class PostPanelController : public engine::Component, public IPostPanel {
public:
    // Builds one chat message (a label on its root) under the given parent; the scene holds it.
    using MessageTemplate = std::function<engine::SceneObject*(engine::World&, engine::SceneObject* parent)>;

    static constexpr float BounceSpeed = 300.0f;
    static constexpr float BounceInset = 50.0f;
    static constexpr float DefaultBounceSize = 40.0f;
    // The chat keeps this many newest messages; the oldest message is reused for the next line, so an
    // hour-long video keeps flat memory and a flat frame.
    static constexpr std::size_t MaxChatMessages = 100;

    // Main panel root
    engine::Handle<engine::SceneObject> panelRoot;
    // UI references
    engine::Handle<engine::Slider> videoProgressBar;
    engine::Handle<engine::Label> liveCountText;
    engine::Handle<engine::Label> viewsText;
    engine::Handle<engine::Label> subsText;
    engine::Handle<engine::Label> remainingTimeText;
    engine::Handle<engine::RectTransform> chatContent;
    MessageTemplate chatMessagePrefab;
    // Canvas group control
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Chat settings
    std::shared_ptr<const ChatLineDatabase> chatDatabase;
    // UI navigation
    engine::Handle<engine::Button> backButton;
    // Monetization logic
    engine::Handle<Monetization> monetization;
    // Live monetization UI
    engine::Handle<engine::Label> affiliateLiveClicksText;
    engine::Handle<engine::Label> adsWatchedText;
    engine::Handle<engine::Label> merchItemsSoldText;
    // Video screen and bounce box
    engine::Handle<engine::Image> videoScreen;
    engine::Handle<engine::RectTransform> bounceBox;

    // onVideoCompleted, onBack and onPanelClosed come with IPostPanel.
    void Show(const VideoConfig& config) override;
    void Reopen() override;
    void Back();
    void Close();
    void Exit();
    void EndVideoEarly();
    // The load's last step: completes offline, or resumes, the video the save record holds as running.
    void RestoreOfflineSessionIfAny();
    // Credits a stored video as if it had run to its end: estimated views, subscribers and stream counts.
    void CompleteOfflineSession(const VideoConfig& row, const VideoSessionData& stored);
    // Views per second of a video of that row on a channel with that many subscribers, on average.
    static float EstimateAverageViewRate(const VideoConfig& row, int32_t totalSubs);

    void OnPause(bool paused) override;
    void OnQuit() override;

    // Read by tests and by the running-video persistence.
    bool IsPlaying() const { return isPlaying; }
    bool PanelVisible() const { return panelVisible; }
    bool VideoCompleted() const { return videoCompleted; }
    float ElapsedTime() const { return elapsedTime; }
    float VideoDuration() const { return videoDuration; }
    int32_t LastViewCount() const { return lastViewCount; }
    int32_t DisplayedViews() const { return displayedViews; }
    int32_t DisplayedSubs() const { return displayedSubs; }
    int32_t LiveAffiliateClicks() const { return liveAffiliateClicks; }
    int32_t LiveAdsWatched() const { return liveAdsWatched; }
    int32_t LiveMerchItemsSold() const { return liveMerchItemsSold; }
    // Chat lines posted since the video started, kept or not.
    int ChatLinesPosted() const { return chatLinesPosted; }
    engine::Vec2 BounceVelocity() const { return bounceVelocity; }
    // The row of VideoConfigs::configs the running video has, by its length; 0 when none matches.
    int GetCurrentConfigIndex() const;

    // One viewer report; public so tests can feed counts without a simulation.
    void UpdateLiveStats(int32_t viewers);
    std::string GetRandomChatLine() const;
    // "mm:ss" of the time left, rounded up to whole seconds; an hour shows as 60:00.
    static std::string FormatRemaining(float secondsLeft);

private:
    // Tests pin the live viewer count by stopping the simulation and reporting counts themselves.
    friend class PostPanelTestAccess;

    void StartVideoSession(const VideoConfig& config, bool persistStart);
    void StopSession();
    void FinalizeStats();
    void ResetUI();
    engine::Routine PlayVideo();
    void InitBounceBox();
    void UpdateBounceBox(float dt);
    void SetCanvasGroup(bool visible);
    void SetMonetizationUIActive(bool affiliate, bool ads, bool merch);
    bool IsMonetizationUnlocked(int stream) const;
    // The sponsorship stream's unlocked view is showing, so a finished video counts toward a deal.
    static bool SponsorshipDealsOpen(const Monetization& m);
    void ShowRemaining(float secondsLeft);

    // Chat feed.
    engine::Routine SpawnChat();
    void MakeChatMessage();
    engine::SceneObject* OldestChatMessageToReuse(engine::SceneObject& content) const;
    engine::Routine ScrollToTop(engine::Handle<engine::ScrollView> scrollView);

    // Running-video persistence.
    void PersistVideoSessionStart();
    void PersistOngoingProgress();
    void ClearPersistedVideoSession();
    void WriteProgressTo(VideoSessionData& stored) const;
    void ResumeSession(const VideoConfig& row, VideoSessionData& stored, double secondsSinceStart);

    float videoDuration = 0.0f;
    float growthFactor = 0.0f;
    float viralityChance = 0.0f;
    float randomRange = 0.0f;
    float subRate = 0.0f;

    bool isPlaying = false;
    bool panelVisible = false;
    bool videoCompleted = false;
    float elapsedTime = 0.0f;
    int32_t lastViewCount = 0;
    int32_t displayedViews = 0;
    int32_t displayedSubs = 0;
    int32_t prevLiveViewers = 0;
    int32_t liveAffiliateClicks = 0;
    int32_t liveAdsWatched = 0;
    int32_t liveMerchItemsSold = 0;
    // A message's height before it grows to its text, for a reused message to start from.
    float chatMessageHeight = -1.0f;
    int chatLinesPosted = 0;
    bool affiliateLinksUnlockedAtStart = false;
    bool adRevenueUnlockedAtStart = false;
    bool merchandiseUnlockedAtStart = false;
    engine::Vec2 bounceVelocity;
    float bounceSpeed = BounceSpeed;

    engine::RoutineHandle simulationRoutine;
    engine::RoutineHandle chatRoutine;
};
