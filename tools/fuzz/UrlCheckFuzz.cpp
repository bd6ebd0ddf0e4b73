// libFuzzer target: the two checks that stand between an address from the editable settings file and the
// outside world, the HTTP client's (CheckRequestUrl) and the browser opener's (Browser::IsOpenable). Any
// bytes give an answer, never a crash, and every answer keeps its own promises: an allowed request goes
// over https, or over plain http only to this machine; a refused one says why; an openable link is a
// short https address without spaces or control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/platform/Browser.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);

    const engine::UrlPolicy policy = engine::CheckRequestUrl(url);
    if (policy.allowed) {
        Require(policy.reason.empty());
        Require(policy.protocol == "https" || (policy.protocol == "http" && policy.loopback));
    } else {
        Require(policy.protocol.empty());
        Require(!policy.reason.empty());
    }

    if (engine::Browser::IsOpenable(url)) {
        Require(url.size() <= engine::Browser::MaxUrlBytes);
        Require(url.rfind("https://", 0) == 0);
        for (const unsigned char c : url)
            Require(c > 0x20 && c != 0x7F);
    }
    return 0;
}
