// libFuzzer target: any bytes handed to the save file's parser give a record or none, never a crash.
// A record that parses must write back to text that parses to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Data/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto record = SaveDataFromText(text)) {
        auto again = SaveDataFromText(SaveDataToText(*record));
        if (!again || !(*again == *record)) std::abort();
    }
    return 0;
}
