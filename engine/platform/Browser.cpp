/*
 * Checks a link and passes it to whichever opener is installed. Open calls OpenChecked only after
 * IsOpenable agrees, so an opener reached this way gets links that already met the rules here. Get
 * and Set share one slot, a local static made on first use.
 */
#include "engine/platform/Browser.h"

#include "engine/core/ServiceSlot.h"
#include "engine/io/Log.h"

namespace engine {
namespace {

ServiceSlot<Browser, RecordingBrowser>& Installed() {
    static ServiceSlot<Browser, RecordingBrowser> slot;
    return slot;
}

} // namespace

bool Browser::IsOpenable(const std::string& url) {
    static const std::string Scheme = "https://";
    if (url.size() > MaxUrlBytes || url.compare(0, Scheme.size(), Scheme) != 0) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and count as control
    // characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    // A host: something before the first '/', '?' or '#' after the scheme, and not only user info.
    const std::size_t end = url.find_first_of("/?#", Scheme.size());
    std::string authority =
        url.substr(Scheme.size(), end == std::string::npos ? std::string::npos : end - Scheme.size());
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority.front() != ':';
}

bool Browser::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("[Browser] Refused a link that is not a plain https address");
        return false;
    }
    return Get()->OpenChecked(url);
}

std::shared_ptr<Browser> Browser::Get() {
    return Installed().Get();
}

void Browser::Set(std::shared_ptr<Browser> browser) {
    Installed().Set(std::move(browser));
}

bool RecordingBrowser::OpenChecked(const std::string& url) {
    opened.push_back(url);
    Log::Info("[Browser] " + url);
    return true;
}

} // namespace engine
