// libFuzzer target: any bytes handed to the script parser give commands or an error, never a crash. Only the
// parse entry point is called: the parser's own rules may change freely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)engine::ParseScript(text);
    return 0;
}
