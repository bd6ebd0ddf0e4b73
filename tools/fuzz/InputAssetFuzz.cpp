// libFuzzer target: any bytes handed to the input action asset's reader give an asset or an error
// message, never a crash; an asset that is read can be enabled, searched and disabled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/input/InputActionAsset.h"
#include "engine/io/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true); // refusals are logged on purpose
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = engine::InputActionAsset::FromJson(text);
    if (!read) {
        if (read.Error().empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const std::unique_ptr<engine::InputActionAsset> asset = std::move(read).Value();
    asset->Enable();
    for (auto* action : asset->Actions())
        asset->FindAction(action->Name());
    asset->Bindings();
    asset->Disable();
    return 0;
}
