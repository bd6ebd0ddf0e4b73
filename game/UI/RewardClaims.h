#pragma once
// One-time rewards whose claimed mark lives in the settings store: the inbox messages, the social links and
// the daily reward. The credit reaches the save file and the mark settings.json, two writes a kill can split
// (a doubled reward after a replay, or a lost one). So a claim first goes into the live save record, the
// save made for the credit then holds both, and the settings mark is written only once that save is on the
// disk. A claim found in either place counts; one the save holds but settings lack is written back to
// settings at the next load. Without a record (no game manager, or the load still under way) the mark is
// written at once, as before: there is no save to keep it with.
#include <cstdint>
#include <string>

struct SaveData;

class RewardClaims {
public:
    // A stored 1 under key, or the claim in the live record.
    static bool IsClaimed(const std::string& key);
    // Credits amount to the wallet, when there is one, and marks key claimed.
    static void Claim(const std::string& key, float amount);

    // Where the daily reward keeps its last claim in settings (DailyReward::DayIdxKey, ::LastTicksKey).
    static constexpr const char* DailyDayIdxKey = "DR_DayIdx";
    static constexpr const char* DailyLastTicksKey = "DR_LastTicks";
    // A stored tick count as the game reads it: the whole text must be a positive 64-bit integer within
    // the clock's range, anything else counts as never claimed (0).
    static std::int64_t ParseStoredTicks(const std::string& text);

    // The daily reward's last claim: the table index and midnight UTC of its day (0: none).
    struct DailyClaim {
        int dayIdx = -1;
        std::int64_t lastTicks = 0;
    };
    // The later of the stored claim ("DR_DayIdx", "DR_LastTicks") and the record's.
    static DailyClaim LastDailyClaim();
    // Credits amount to the wallet, when there is one, and stores the claim as the last one.
    static void ClaimDaily(DailyClaim claim, float amount);

    // Writes to settings every claim the record holds that settings lack or hold older.
    static void WriteBackToSettings(const SaveData& record);
};
