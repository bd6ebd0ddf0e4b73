#include "engine/io/SettingsStore.h"

#include "engine/data/JsonNumbers.h"
#include "engine/data/JsonRecord.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

namespace engine {

namespace {

// On disk each key maps to a one-entry object naming its type, e.g. {"MusicVolume":{"float":0.5}}, so an
// int 1 and a float 1 stay apart across a save.
constexpr const char* IntTag = "int";
constexpr const char* FloatTag = "float";
constexpr const char* StringTag = "string";

using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    // Set after the first load attempt, whether or not it found usable data, so a bad file is
    // tried and reported once, not on each access.
    bool loaded = false;
    std::string folderOverride;
    std::map<std::string, Value> values;

    std::string Folder() const {
        return folderOverride.empty() ? Files::PersistentDataPath() : folderOverride;
    }
    std::string FilePath() const { return Files::Combine(Folder(), SettingsStore::FileName); }
};

// A function-local static is built on first call, and that is thread-safe, so other static
// initialisers may use the store.
Store& TheStore() {
    static Store store;
    return store;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Leaves value alone and returns false unless the entry has exactly one known tag with a matching
// payload: {"int":5} gives int 5, while {"int":5.5} and {"int":5,"float":5} are refused.
bool ReadEntry(const nlohmann::json& entry, Value& value) {
    if (!entry.is_object() || entry.size() != 1) return false;
    const auto only = entry.begin();
    const std::string& tag = only.key();
    const nlohmann::json& stored = only.value();
    if (tag == IntTag && stored.is_number_integer()) {
        const int64_t number = stored.get<int64_t>();
        // The number is read as 64 bits first so that 3000000000 is refused here instead of
        // wrapping in the cast to int.
        if (number < INT32_MIN || number > INT32_MAX) return false;
        value = static_cast<int>(number);
        return true;
    }
    float number;
    // Any JSON number will do here, so a hand-written {"float":1} loads as the float 1.
    if (tag == FloatTag && stored.is_number() && JsonNumberToFloat(stored.get<double>(), number)) {
        value = number;
        return true;
    }
    if (tag == StringTag && stored.is_string()) {
        value = stored.get<std::string>();
        return true;
    }
    return false;
}

nlohmann::json WriteEntry(const Value& value) {
    nlohmann::json entry = nlohmann::json::object();
    if (const int* number = std::get_if<int>(&value))
        entry[IntTag] = *number;
    else if (const float* real = std::get_if<float>(&value))
        entry[FloatTag] = FloatToJsonNumber(*real);
    else
        entry[StringTag] = std::get<std::string>(value);
    return entry;
}

// A file we cannot make sense of is kept for a look later rather than overwritten by the next save.
// why: "Could not parse PATH", or what made it unreadable.
void MoveAside(const std::string& path, const std::string& why) {
    const std::string aside = Files::MakeAsideName(path);
    if (Files::Move(path, aside))
        Log::Warning("[Settings] " + why + "; kept it as " + aside + " and started empty");
    else
        Log::Warning("[Settings] " + why + " and could not move it aside; started empty");
}

void LoadFrom(Store& store) {
    store.values.clear();
    // Without a data folder the store lives in memory only; it must not pick up a stray file from the
    // working folder.
    if (store.Folder().empty()) return;
    const std::string path = store.FilePath();
    std::string text;
    const ReadStatus status = Files::ReadDataFile(path, text);
    if (status == ReadStatus::Missing) return;
    if (status == ReadStatus::NotRegularFile || status == ReadStatus::TooLarge) {
        // Not a settings file the game wrote: a pipe or link must not be waited on or followed, and a
        // huge file would cost the start its time and memory at every read and save.
        MoveAside(path, path + " " + Files::Describe(status));
        return;
    }
    if (status != ReadStatus::Read) {
        Log::Warning("[Settings] Could not read " + path + "; started empty");
        return;
    }
    if (IsBlank(text)) return;
    nlohmann::json root;
    if (!ParseJsonObject(text, root)) {
        MoveAside(path, "Could not parse " + path);
        return;
    }
    int skipped = 0;
    for (const auto& [key, entry] : root.items()) {
        Value value;
        if (ReadEntry(entry, value))
            store.values[key] = std::move(value);
        else
            ++skipped;
    }
    if (skipped > 0) Log::Warning("[Settings] Skipped " + std::to_string(skipped) + " unreadable entries");
}

// Holds the store's lock and makes sure it has been loaded.
class Access {
public:
    Access() : store(TheStore()), lock(store.mutex) {
        if (!store.loaded) {
            LoadFrom(store);
            store.loaded = true;
        }
    }
    std::map<std::string, Value>& Values() { return store.values; }
    Store& Get() { return store; }

private:
    // Must stay declared before lock: members are initialised in this order, and lock is built
    // from store.mutex.
    Store& store;
    std::lock_guard<std::mutex> lock;
};

// The result is copied out before access releases the lock, so no caller holds a pointer into the
// map.
template <class T> T GetTyped(const std::string& key, T defaultValue) {
    Access access;
    const auto found = access.Values().find(key);
    if (found == access.Values().end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

} // namespace

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
    return GetTyped(key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
    return GetTyped(key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return GetTyped(key, defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    // The temporary Access lives to the end of the statement, so the lock covers the assignment
    // too. An existing key takes the new type along with the new value.
    Access().Values()[key] = value;
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    Access().Values()[key] = value;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Access().Values()[key] = value;
}

bool SettingsStore::HasKey(const std::string& key) {
    return Access().Values().contains(key);
}
void SettingsStore::DeleteKey(const std::string& key) {
    Access().Values().erase(key);
}

bool SettingsStore::Save() {
    // Loading comes first even if nothing was read yet, so the entries already on disk are written
    // back with the changes. The lock is held until the file is in place, which keeps two saves
    // from sharing the temporary file.
    Access access;
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : access.Values())
        root[key] = WriteEntry(value);
    // The replace handler swaps invalid UTF-8 in a string for a replacement character; the default
    // handler would throw.
    const std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);

    const std::string folder = access.Get().Folder();
    if (folder.empty() || !Files::CreateDirectory(folder)) return false;
    const std::string path = access.Get().FilePath();
    const std::string tempPath = path + ".tmp";
    if (!Files::WriteAllText(tempPath, text) || !Files::Replace(tempPath, path, "")) {
        Files::Delete(tempPath);
        return false;
    }
    return true;
}

void SettingsStore::ResetForTests(const std::string& folder) {
    // Takes the lock directly because an Access would first load the file from the old folder.
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.folderOverride = folder;
    store.values.clear();
    store.loaded = false;
}

} // namespace engine
