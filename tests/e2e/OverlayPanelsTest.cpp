// The overlay panels in the real game, played with taps over two runs on one data folder: the inbox, two
// days of the daily reward, the four social links and the feedback form against a web server on this
// machine; in the second run nothing can be claimed again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveData.h"
#include "game/PC/WallooApp/PayApp.h"
#include "scenes/OverlayPanels.h"
#include "scenes/Scenes.h"
#include "tests/e2e/GameRun.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using engine::DateTime;

// The overlay's labels sit on their buttons' children, and the panels settle for half a second first.
class OverlayRun : public e2etest::GameRun {
public:
    // The base class has already built the world and the player when this body runs, so the frames
    // can be stepped here.
    OverlayRun() { player.Step(30); }

    // The search goes down into the children and includes inactive ones, so text on a closed panel
    // can be read too. A failed lookup returns text that names the object, which then shows up in
    // the failed comparison.
    std::string TextOf(const std::string& name) const {
        engine::SceneObject* o = world.FindByName(name);
        const engine::Label* label = o ? o->GetComponentInChildren<engine::Label>(true) : nullptr;
        return label ? label->text : "<no label " + name + ">";
    }
    // A missing object, a missing button and a button that is switched off all read as false. The
    // lookup also reaches closed panels: the second run asks about the inbox claim button before
    // opening the inbox.
    bool Interactable(const std::string& name) const {
        engine::SceneObject* o = world.FindByName(name);
        const engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }
    // These are EXPECTs, so a failed tap is reported by name and the run goes on. TapObject
    // returning true does not mean that the button reacted: the second run taps a claim button
    // that is switched off and still expects true here.
    void Tap(const std::string& name) {
        EXPECT_TRUE(Shown(name)) << name;
        EXPECT_TRUE(player.TapObject(name)) << name;
        player.Step(2);
    }
};

// The clock, the device and the browser are fakes, while the HTTP client is the real one and talks
// to the loopback server. The fixture owns them all, so they last through both runs of a test.
class OverlayPanelsGame : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the tutorial flag is set and the rest keeps its defaults, which is why the first
        // balance is 0.
        SaveData seeded;
        seeded.HasSeenTutorial = true;
        dir.Write("saveData.json", SaveDataToText(seeded));
        engine::Files::SetPersistentDataPath(dir.path);
        engine::SettingsStore::ResetForTests(dir.path);
        // Both addresses must be stored before the game starts, so that the form and the probe go
        // to the local server.
        engine::SettingsStore::SetString(scenes::FeedbackFormUrlKey, server.Url("/form"));
        engine::SettingsStore::SetString(scenes::FeedbackProbeUrlKey, server.Url("/probe"));
        // This id and the app version below come back in the posted form, so they are pinned to
        // known values.
        engine::SettingsStore::SetString(engine::DeviceInfo::UniqueIdKey, "e2e-device");
        engine::SettingsStore::Save();
        device->reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
        device->appVersion = "9.8.7";
        engine::DeviceInfo::Set(device);
        engine::Clock::Set(clock);
        engine::Browser::Set(browser);
        engine::HttpClient::Set(std::make_shared<engine::CurlHttpClient>());
    }
    void TearDown() override {
        engine::HttpClient::Set(nullptr);
        engine::Browser::Set(nullptr);
        engine::Clock::Set(nullptr);
        engine::DeviceInfo::Set(nullptr);
        // The store is taken off the folder before the fixture's folder member is destroyed.
        engine::SettingsStore::ResetForTests("");
    }

    testsupport::LoopbackHttpServer server;
    TempSaveFolder dir;
    std::shared_ptr<engine::FakeDeviceInfo> device = std::make_shared<engine::FakeDeviceInfo>();
    // The date stands still at noon, so a new day comes only when the test moves the clock on.
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(DateTime::FromParts(2026, 5, 4, 12).Ticks());
    std::shared_ptr<engine::RecordingBrowser> browser = std::make_shared<engine::RecordingBrowser>();
};

TEST_F(OverlayPanelsGame, EveryPanelPaysOnceAndTheFeedbackReachesTheServer) {
    {
        // The braces end this run, world included, before the second one is built on the same
        // folder.
        OverlayRun run;
        EXPECT_EQ(run.TextOf("MoneyText"), "0 Ð");
        EXPECT_TRUE(run.Shown("InboxBadge"));
        run.Tap("InboxButton");
        run.Tap("InboxClaimButton1");
        EXPECT_EQ(run.TextOf("MoneyText"), "40.0K Ð");
        EXPECT_EQ(run.TextOf("InboxClaimButton1"), "Claimed");
        run.Tap("InboxBackButton");

        EXPECT_TRUE(run.Shown("CalendarBadge"));
        run.Tap("CalendarButton");
        run.Tap("DailyClaimButton");
        EXPECT_EQ(run.TextOf("MoneyText"), "40.2K Ð");
        EXPECT_FALSE(run.Shown("CalendarBadge"));
        run.Tap("DailyRewardCloseButton");
        // Exactly one day on, the reward can be claimed again. Without this step the second claim
        // would fall on the same day.
        clock->AdvanceTicks(DateTime::TicksPerDay);
        run.Tap("CalendarButton");
        run.Tap("DailyClaimButton");
        EXPECT_EQ(run.TextOf("MoneyText"), "40.5K Ð");
        run.Tap("DailyRewardCloseButton");

        run.Tap("SettingsButton");
        for (int i = 1; i <= 4; ++i)
            run.Tap("SocialButton" + std::to_string(i));
        EXPECT_EQ(run.TextOf("MoneyText"), "42.5K Ð");
        // The recording browser keeps the opened addresses in a list, so no real browser starts
        // and the visits can be counted.
        EXPECT_EQ(browser->opened.size(), 4u);
        run.player.StepSeconds(3);
        EXPECT_FALSE(run.Shown("SocialReward1"));
        run.Tap("SettingsBackButton");

        run.Tap("FeedbackButton");
        run.player.Step(3);
        EXPECT_EQ(run.TextOf("FeedbackStatusText"), "Online");
        run.Tap("FeedbackInput");
        run.player.Type("Más luz & café");
        // The tab is changed after the typing, so the posted body also shows that the text
        // survives the change.
        run.Tap("ReportBugTab");
        run.Tap("SendFeedbackButton");
        run.player.Step(3);
        EXPECT_EQ(run.TextOf("SendFeedbackText"), "Sent");
        run.Shot("flatcast_overlay_feedback_sent.png");
        // The "Sent" caption is temporary; a little over three seconds later the button reads
        // "Wait".
        run.player.StepSeconds(3.2);
        EXPECT_EQ(run.TextOf("SendFeedbackText"), "Wait");
        run.Tap("FeedbackCloseButton");
    }
    // The loop below checks nothing if no POST arrived, so this flag keeps a run that sent nothing
    // from passing.
    bool posted = false;
    for (const auto& r : server.Requests()) {
        // The probe address is on the same server, so requests other than the form's may be in the
        // list.
        if (r.method != "POST") continue;
        posted = true;
        EXPECT_EQ(r.path, "/form");
        // The typed text holds what form encoding has to change: á becomes %C3%A1, a space becomes
        // + and & becomes %26. A bare & would end the field after "luz" and start a new one.
        EXPECT_EQ(r.body, "entry.1973846239=Report+Bug&entry.1472348946=M%C3%A1s+luz+%26+caf%C3%A9"
                          "&entry.1925597119=e2e-device&entry.763214455=9.8.7");
    }
    EXPECT_TRUE(posted);

    // Pending saves get up to ten seconds to reach the disk, because the second run loads its
    // balance and claims from that file.
    SaveSystem::Flush(std::chrono::seconds(10));
    engine::SettingsStore::ResetForTests(dir.path);
    {
        OverlayRun again;
        EXPECT_EQ(again.TextOf("MoneyText"), "42.5K Ð");
        EXPECT_FALSE(again.Interactable("InboxClaimButton1"));
        // The clock has not moved since the second daily claim, so it is still the same day and
        // nothing is waiting.
        EXPECT_FALSE(again.Shown("CalendarBadge"));
        again.Tap("InboxButton");
        // The tap lands on a button that is switched off. Whether it paid anything shows in the
        // balance checked after the social link below.
        again.Tap("InboxClaimButton1");
        again.Tap("InboxBackButton");
        again.Tap("CalendarButton");
        EXPECT_FALSE(again.Interactable("DailyClaimButton"));
        again.Tap("DailyRewardCloseButton");
        again.Tap("SettingsButton");
        EXPECT_FALSE(again.Shown("SocialReward1"));
        again.Tap("SocialButton1");
        EXPECT_EQ(again.TextOf("MoneyText"), "42.5K Ð");
        // The link still opens its page but no longer pays. The browser belongs to the fixture, so
        // the four visits of the first run count too: 4 + 1 = 5.
        EXPECT_EQ(browser->opened.size(), 5u);
    }
}

// The room's settings panel carries the two volume sliders: they open on the stored volumes, and a drag sets
// the one channel and stores it under the title's keys.
TEST_F(OverlayPanelsGame, TheSettingsPanelSetsAndStoresTheVolumes) {
    // Stored before the run is built, since the slider and the music source take their starting
    // volume from it.
    engine::SettingsStore::SetFloat(AudioPlayer::MusicKey, 0.2f);
    OverlayRun run;
    run.Tap("SettingsButton");
    engine::SceneObject* music = run.world.FindByName("OverlayMusicSlider");
    engine::SceneObject* sounds = run.world.FindByName("OverlaySfxSlider");
    ASSERT_TRUE(music && sounds && run.Shown("OverlayMusicSlider"));
    EXPECT_FLOAT_EQ(music->GetComponent<engine::Slider>()->Value(), 0.2f);
    EXPECT_FLOAT_EQ(AudioPlayer::musicInstance->GetSource()->Volume(), 0.2f);
    // Kept to prove at the end that the volume was not already at 1.0, in which case the drag
    // would have shown nothing.
    const float soundsBefore = AudioPlayer::sfxInstance->GetSource()->Volume();

    const engine::FRect r = sounds->GetComponent<engine::RectTransform>()->ScreenRect();
    // The drag ends 50 pixels beyond the right edge, so the value is held at its maximum and can
    // be compared with exactly 1.0.
    run.player.Drag({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.XMax() + 50, r.y + r.h * 0.5f});
    EXPECT_FLOAT_EQ(sounds->GetComponent<engine::Slider>()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(AudioPlayer::sfxInstance->GetSource()->Volume(), 1.0f);
    // The fallback of -1 is no possible volume, so a key that was never stored fails the check.
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat(AudioPlayer::SfxKey, -1), 1.0f);
    EXPECT_FLOAT_EQ(engine::SettingsStore::GetFloat(AudioPlayer::MusicKey, -1), 0.2f);
    EXPECT_NE(soundsBefore, 1.0f) << "the drag moved it";
    run.Tap("SettingsBackButton");
    EXPECT_FALSE(run.Shown("OverlayMusicSlider"));
}

} // namespace
