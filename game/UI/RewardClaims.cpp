/*
 * When a save record is live, puts a claim and its credit into the same save and lets the settings
 * mark follow. Both kinds of claim go through Store, which changes the record, credits the wallet
 * and times the mark. Reads look at settings and the live record together, since a fresh claim may
 * so far stand in the record alone. WriteBackToSettings brings settings level with a given record.
 */
#include "game/UI/RewardClaims.h"

#include <algorithm>

#include "engine/io/SettingsStore.h"
#include "engine/time/DateTime.h"
#include "game/Data/GameManager.h"
#include "game/Data/StoredMark.h"
#include "game/PC/WallooApp/PayApp.h"

using engine::SettingsStore;

namespace {

SaveData* LiveRecord() {
    GameManager* gm = GameManager::Instance.Get();
    return gm ? gm->GetCurrentSave() : nullptr;
}

bool Holds(const SaveData& record, const std::string& key) {
    return std::find(record.ClaimedRewards.begin(), record.ClaimedRewards.end(), key) !=
           record.ClaimedRewards.end();
}

void Credit(float amount) {
    if (PayApp::Instance) PayApp::Instance->AddToGrandTotal(amount);
}

// Missing keys read as -1 and 0, which is no claim. Tick text that fails to parse also gives 0, so
// any valid claim in the record beats it.
RewardClaims::DailyClaim StoredDailyClaim() {
    return {SettingsStore::GetInt(RewardClaims::DailyDayIdxKey, -1),
            RewardClaims::ParseStoredTicks(SettingsStore::GetString(RewardClaims::DailyLastTicksKey, "0"))};
}

void WriteDailyClaim(RewardClaims::DailyClaim claim) {
    SettingsStore::SetInt(RewardClaims::DailyDayIdxKey, claim.dayIdx);
    SettingsStore::SetString(RewardClaims::DailyLastTicksKey, std::to_string(claim.lastTicks));
}

// The save file is the player's to edit, like settings.json: its tick count is held to the same range.
std::int64_t RecordTicks(const DailyRewardClaimData& d) {
    return d.LastTicks > 0 && d.LastTicks <= engine::DateTime::MaxTicks ? d.LastTicks : 0;
}

// Claims are stored in one way: the record first, then the credit and its save, then the mark.
template <class Record, class Mark> void Store(Record record, float amount, Mark mark) {
    SaveData* live = LiveRecord();
    if (live) {
        record(*live);
        // Registered before the credit, because the credit brings the save the mark waits for;
        // added afterwards, it could miss that save and wait for a later one.
        GameManager::Instance->AfterNextSave(mark);
    }
    Credit(amount);
    if (!live) mark();
}

} // namespace

bool RewardClaims::IsClaimed(const std::string& key) {
    if (StoredMark::IsSet(key)) return true;
    const SaveData* record = LiveRecord();
    return record && Holds(*record, key);
}

void RewardClaims::Claim(const std::string& key, float amount) {
    const auto inRecord = [&key](SaveData& record) {
        if (!Holds(record, key)) record.ClaimedRewards.push_back(key);
    };
    // The key is copied because the mark may run after Claim has returned; inRecord can keep a
    // reference, since Store calls it at once.
    Store(inRecord, amount, [key] { StoredMark::Write(key, true); });
}

RewardClaims::DailyClaim RewardClaims::LastDailyClaim() {
    const DailyClaim stored = StoredDailyClaim();
    const SaveData* record = LiveRecord();
    if (!record) return stored;
    // Out-of-range ticks become 0, which is never above the stored count, so settings win then and
    // on a tie.
    const std::int64_t ticks = RecordTicks(record->DailyRewardClaim);
    // Claims are a day apart at least, so the later day is the later claim.
    return ticks > stored.lastTicks ? DailyClaim{record->DailyRewardClaim.DayIdx, ticks} : stored;
}

void RewardClaims::ClaimDaily(DailyClaim claim, float amount) {
    const auto inRecord = [claim](SaveData& record) {
        record.DailyRewardClaim = {claim.dayIdx, claim.lastTicks};
    };
    const auto inSettings = [claim] {
        WriteDailyClaim(claim);
        SettingsStore::Save();
    };
    Store(inRecord, amount, inSettings);
}

void RewardClaims::WriteBackToSettings(const SaveData& record) {
    bool changed = false;
    for (const std::string& key : record.ClaimedRewards) {
        if (StoredMark::IsSet(key)) continue;
        SettingsStore::SetInt(key, 1);
        changed = true;
    }
    const std::int64_t ticks = RecordTicks(record.DailyRewardClaim);
    if (ticks > StoredDailyClaim().lastTicks) {
        WriteDailyClaim({record.DailyRewardClaim.DayIdx, ticks});
        changed = true;
    }
    // One save covers all the marks, and none is made when nothing was missing.
    if (changed) SettingsStore::Save();
}
