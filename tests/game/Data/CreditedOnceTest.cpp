// One-time rewards and store purchases across a kill. The credit reaches the save file, the claim's mark
// another file (settings.json, or the store's memory of unconfirmed purchases); whichever point between
// those writes a kill stops at, a restart and a replay of the claim end with the reward credited once.
//
// A kill is played back on the disk: after a run, the files the kill would have stopped are put back as
// they were before the claim. A failed write goes through the save's file seam.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Browser.h"
#include "engine/services/LocalStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "game/Data/GameManager.h"
#include "game/Monetization/IAPManager.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/Saving/SaveSteps.h"
#include "game/UI/DailyReward.h"
#include "game/UI/InboxMessage.h"
#include "game/UI/RewardClaims.h"
#include "game/UI/UISettings.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

constexpr float Start = 1000.0f;

class RefusingOps : public SaveFileOps {
public:
    // Set by the test, read by the save writer's thread.
    std::atomic<bool> refuse = false;
    bool WriteAllText(const std::string& path, const std::string& text) override {
        return !refuse && SaveFileOps::WriteAllText(path, text);
    }
};

enum class Reward { Inbox, Daily, Social, Pack };

struct RewardCase {
    Reward kind;
    const char* name;
    float amount;
    const char* markFile; // where the claim is marked, besides the save
};

const RewardCase Rewards[] = {
    {Reward::Inbox, "inbox", 40000, engine::SettingsStore::FileName},
    {Reward::Daily, "daily", 200, engine::SettingsStore::FileName},
    {Reward::Social, "social", 500, engine::SettingsStore::FileName},
    {Reward::Pack, "pack", 230000, engine::LocalStore::FileName},
};

struct KillCase {
    const char* name;
    bool saveRefused; // every write of the save fails
    bool saveLost;    // the save and its backup stay as they were before the claim
    bool markLost;    // the mark's file stays as it was before the claim
};

const KillCase Kills[] = {
    {"before_either_write", false, true, true},
    {"between_the_save_and_the_mark", false, false, true},
    {"after_both", false, false, false},
    {"the_save_fails", true, false, false},
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

using Case = std::tuple<RewardCase, KillCase>;

class CreditedOnce : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Clock::Set(clock);
        engine::Browser::Set(browser);
        IAPManager::ResetForTests();
        SaveData seeded;
        seeded.PayApp.WalletId = "me@wloo";
        seeded.PayApp.GrandTotal = Start;
        dir.Write("saveData.json", SaveDataToText(seeded));
    }
    void TearDown() override {
        Kill();
        engine::SettingsStore::ResetForTests("");
        engine::Browser::Set(nullptr);
        engine::Clock::Set(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    // One run: the store and the game manager with the wallet, then, once the record is in, the rewards.
    void Run(bool deliverPack = false) {
        engine::SettingsStore::ResetForTests(dir.path);
        world = std::make_unique<engine::World>();
        store = std::make_shared<engine::LocalStore>(*world, dir.path);
        engine::StoreService::Set(store);
        if (deliverPack) store->Deliver(IAPManager::PRODUCT_230000_DC);
        before = Files();
        world->Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Root");
            auto* gm = w.CreateObject("GameManager", root)->AddComponent<GameManager>();
            gm->onRecordLoaded = RewardClaims::WriteBackToSettings;
            for (auto& step : SaveSteps::BuildRestoreSteps())
                if (step.name == "LoadPayAppDataWhenReady") gm->restoreSteps.push_back(step);
            for (auto& block : SaveSteps::BuildRefreshBlocks())
                if (block.afterStep == "LoadPayAppDataWhenReady") gm->refreshBlocks.push_back(block);
            w.CreateObject("Wallet", root)->AddComponent<PayApp>();
            w.CreateObject("Packs", root)->AddComponent<IAPManager>();
            return root;
        });
        for (int i = 0; i < 200 && (GameManager::IsLoading || !GameManager::Instance ||
                                    !GameManager::Instance->GetCurrentSave());
             ++i)
            Frame();
        ASSERT_FALSE(GameManager::IsLoading);

        engine::World& w = *world;
        auto* message = w.CreateObject("Message")->AddComponent<InboxMessage>();
        message->claimButton = inboxClaim = Button("InboxClaim");
        auto* daily = w.CreateObject("Daily")->AddComponent<DailyReward>();
        daily->claimButton = dailyClaim = Button("DailyClaim");
        auto* social = w.CreateObject("Social")->AddComponent<UISettings>();
        social->urls[0] = "https://channel.example/";
        social->socialButtons[0] = socialLink = Button("Link0");
        Frame();
    }
    // Ends the run as a kill does: no quit, no save, nothing after the last frame.
    void Kill() {
        SaveSystem::Flush(std::chrono::seconds(10));
        IAPManager::ResetForTests();
        engine::StoreService::Set(nullptr);
        store.reset();
        world.reset();
    }

    void Claim(Reward kind) {
        if (kind == Reward::Inbox) inboxClaim->Click();
        if (kind == Reward::Daily) dailyClaim->Click();
        if (kind == Reward::Social) socialLink->Click();
        // A pack is reported by the store by itself, at each connection until it is confirmed.
    }
    // Whatever the run is going to write reaches the disk.
    void Settle() {
        for (int i = 0; i < 60; ++i)
            Frame();
        SaveSystem::Flush(std::chrono::seconds(10));
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    void Frame() {
        engine::WorkerPool::Shared().WaitIdle();
        world->Step(1.0f / 60.0f);
    }
    static float Balance() { return PayApp::Instance ? PayApp::Instance->GrandTotal() : -1.0f; }

    engine::Button* Button(const std::string& name) {
        return world->CreateObject(name)->AddComponent<engine::Button>();
    }
    std::map<std::string, std::optional<std::string>> Files() const {
        std::map<std::string, std::optional<std::string>> files;
        for (const char* name : {"saveData.json", "saveData.bak.json", engine::SettingsStore::FileName,
                                 engine::LocalStore::FileName})
            if (dir.Has(name)) files[name] = dir.Read(name);
        return files;
    }
    // The file as it was before the claim: the write that a kill stopped never happened.
    void PutBack(const std::string& name) {
        const auto it = before.find(name);
        if (it == before.end()) {
            std::filesystem::remove(dir.File(name));
        } else {
            dir.Write(name, *it->second);
        }
    }

    std::shared_ptr<RefusingOps> ops = std::make_shared<RefusingOps>();
    TempSaveFolder dir{ops};
    std::shared_ptr<engine::FakeClock> clock =
        std::make_shared<engine::FakeClock>(engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0).Ticks());
    std::shared_ptr<engine::RecordingBrowser> browser = std::make_shared<engine::RecordingBrowser>();
    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::LocalStore> store;
    std::map<std::string, std::optional<std::string>> before;
    engine::Button* inboxClaim = nullptr;
    engine::Button* dailyClaim = nullptr;
    engine::Button* socialLink = nullptr;
};

TEST_P(CreditedOnce, AfterAKillAndAReplayOfTheClaim) {
    const auto& [reward, kill] = GetParam();
    Run(reward.kind == Reward::Pack);
    ops->refuse = kill.saveRefused;
    Claim(reward.kind);
    Settle();
    ASSERT_FLOAT_EQ(Balance(), Start + reward.amount) << "the first run credits it";
    Kill();
    ops->refuse = false;
    if (kill.saveLost) {
        PutBack("saveData.json");
        PutBack("saveData.bak.json");
    }
    if (kill.markLost) PutBack(reward.markFile);

    Run();
    Claim(reward.kind);
    Settle();
    EXPECT_FLOAT_EQ(Balance(), Start + reward.amount);
    Kill();
    Run(); // from the disk alone, once more
    Claim(reward.kind);
    Settle();
    EXPECT_FLOAT_EQ(Balance(), Start + reward.amount);
    if (reward.kind == Reward::Pack) {
        EXPECT_TRUE(store->UnconfirmedProductIds().empty());
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CreditedOnce,
                         ::testing::Combine(::testing::ValuesIn(Rewards), ::testing::ValuesIn(Kills)),
                         CaseName);

// A save from before the claims were kept in it: the marks in settings alone still mean claimed.
TEST_F(CreditedOnce, MarksInSettingsAloneStillMeanClaimed) {
    engine::SettingsStore::ResetForTests(dir.path);
    engine::SettingsStore::SetInt("InboxMessage_Claimed", 1);
    engine::SettingsStore::SetInt("UISettings_YouTubeClaimed", 1);
    engine::SettingsStore::SetInt(DailyReward::DayIdxKey, 0);
    engine::SettingsStore::SetString(DailyReward::LastTicksKey,
                                     std::to_string(clock->UtcNow().DateOnly().Ticks()));
    engine::SettingsStore::Save();
    Run();
    for (Reward kind : {Reward::Inbox, Reward::Daily, Reward::Social})
        Claim(kind);
    Settle();
    EXPECT_FLOAT_EQ(Balance(), Start);
}

} // namespace
