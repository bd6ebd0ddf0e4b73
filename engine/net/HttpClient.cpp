#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ServiceSlot.h"

namespace engine {
namespace {

class OfflineHttpClient : public HttpClient {
public:
    std::shared_ptr<HttpOperation> Get(const std::string&, double) override {
        return Failed("no HTTP client");
    }
    std::shared_ptr<HttpOperation> PostForm(const std::string&, const FormFields&, double) override {
        return Failed("no HTTP client");
    }
};

// A function-local static is built on the first call, so other static initialisers can use the
// slot whatever their order.
ServiceSlot<HttpClient, OfflineHttpClient>& Installed() {
    static ServiceSlot<HttpClient, OfflineHttpClient> slot;
    return slot;
}

bool KeptInForm(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void AppendEncoded(std::string& out, const std::string& text) {
    static const char* Hex = "0123456789ABCDEF";
    // The bytes must be unsigned: a negative char would make the shift below index before Hex.
    // UTF-8 "é" is C3 A9 and comes out as "%C3%A9".
    for (unsigned char c : text) {
        if (KeptInForm(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        }
    }
}

bool IsLoopbackHost(std::string host) {
    // An IPv6 host comes in brackets, so "[::1]" has to become "::1" before the comparison.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (host == "localhost" || host == "::1") return true;
    unsigned a, b, c, d;
    char tail;
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4) return false;
    return a == 127 && b < 256 && c < 256 && d < 256;
}

std::string UrlPart(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    // libcurl allocates the text, so it is copied and then released with curl_free; a part the
    // address lacks gives an empty string.
    if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out = value;
    curl_free(value);
    return out;
}

} // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so out is empty only before the first one. Fields a="x y"
        // and b="1&2" give "a=x+y&b=1%262".
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

UrlPolicy CheckRequestUrl(const std::string& url) {
    UrlPolicy p;
    if (url.empty()) {
        p.reason = "no address configured";
        return p;
    }
    CURLU* u = curl_url();
    if (!u) {
        p.reason = "out of memory";
        return p;
    }
    // Only a scheme we name ourselves: no guessing "http" for a bare host.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        curl_url_cleanup(u);
        p.reason = "not a valid address";
        return p;
    }
    const std::string scheme = UrlPart(u, CURLUPART_SCHEME);
    const std::string host = UrlPart(u, CURLUPART_HOST);
    curl_url_cleanup(u);
    // Set before the verdict, so a refused address on this machine still reports loopback.
    p.loopback = IsLoopbackHost(host);
    if (host.empty()) {
        p.reason = "no host";
    } else if (scheme == "https") {
        p.allowed = true;
        p.protocol = "https";
    } else if (scheme == "http" && p.loopback) {
        p.allowed = true;
        p.protocol = "http";
    } else {
        p.reason = scheme == "http" ? "plain http leaves the machine only as https" : "scheme not allowed";
    }
    return p;
}

std::shared_ptr<HttpClient> HttpClient::Get() {
    return Installed().Get();
}

void HttpClient::Set(std::shared_ptr<HttpClient> client) {
    Installed().Set(std::move(client));
}

std::shared_ptr<HttpOperation> HttpClient::Failed(const std::string& why) {
    auto op = std::make_shared<HttpOperation>();
    // Finished before the caller receives it, without passing through the queue.
    op->Finish({false, 0, why});
    return op;
}

std::shared_ptr<HttpOperation> FakeHttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto op = std::make_shared<HttpOperation>();
    requests.push_back({"GET", url, "", "", timeoutSeconds, op});
    return op;
}

std::shared_ptr<HttpOperation> FakeHttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                        double timeoutSeconds) {
    auto op = std::make_shared<HttpOperation>();
    requests.push_back(
        {"POST", url, EncodeForm(fields), "application/x-www-form-urlencoded", timeoutSeconds, op});
    return op;
}

void FakeHttpClient::Finish(std::size_t i, bool replied, long status) {
    if (i >= requests.size()) return;
    // Held weakly so that a queued end does not keep the operation alive; if it is gone by then,
    // nothing happens.
    std::weak_ptr<HttpOperation> op = requests[i].operation;
    MainThreadQueue::Main().Post([op, replied, status] {
        if (auto o = op.lock()) o->Finish({replied, status, replied ? "" : "failed"});
    });
}

} // namespace engine
