/*
 * Converts a record to JSON text and back, never handing out a half-filled record when parsing
 * fails.
 */
#include "game/Data/SaveData.h"

#include "engine/data/JsonRecordCheck.h"

std::string SaveDataToText(const SaveData& record) {
    return engine::ToJson(record);
}

std::optional<SaveData> SaveDataFromText(std::string_view text) {
    SaveData record;
    if (!engine::FromJsonStrict(text, record)) return std::nullopt;
    return record;
}
