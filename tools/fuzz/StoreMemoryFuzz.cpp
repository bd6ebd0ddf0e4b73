// libFuzzer target: any bytes in store-standin.json read back as the stand-in store's memory or as none,
// never a crash; a memory that is read holds a usable next transaction number and only whole open
// purchases, and writing it and reading that text again gives the same memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/JsonRecord.h"
#include "engine/services/LocalStore.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::LocalStore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto memory = LocalStore::ParseMemory(text);
    if (!memory) return 0;
    Require(memory->next >= 1);
    for (const LocalStore::OpenPurchase& o : memory->open)
        Require(!o.productId.empty() && !o.transactionId.empty());

    const auto again = LocalStore::ParseMemory(engine::ToJson(*memory));
    Require(again.has_value());
    Require(again->next == memory->next && again->open.size() == memory->open.size());
    for (std::size_t i = 0; i < memory->open.size(); ++i) {
        Require(again->open[i].productId == memory->open[i].productId);
        Require(again->open[i].transactionId == memory->open[i].transactionId);
    }
    return 0;
}
