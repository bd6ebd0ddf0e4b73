#pragma once
// Web requests for the game: a GET or a form POST that ends in the background and is awaited from a
// routine with WaitForOperation. Every request carries a time-out, certificates are always checked and
// redirects are never followed. An operation flips to done on the main thread only, so a routine that
// reads its result never races the transfer. With no client installed every request fails at once, so
// nothing reaches the network by accident (tests, tools).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct HttpResult {
    bool replied = false; // the server answered (any status)
    long status = 0;      // the reply's status, 0 without one
    std::string error;    // why there was no reply; empty when there was one
};

class HttpOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    const HttpResult& Result() const { return result_; }
    // Main thread only.
    void Finish(HttpResult result) {
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    HttpResult result_;
};

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded over the UTF-8 bytes: letters, digits and *-._ stay, a space becomes
// "+", every other byte becomes %XX in capitals.
std::string EncodeForm(const FormFields& fields);

// Whether a request may go to url: https anywhere, plain http only to this machine's loopback address.
// The answer says which protocol the transfer may use; refused urls give an empty protocol and a reason.
struct UrlPolicy {
    bool allowed = false;
    bool loopback = false;
    std::string protocol; // "https" or "http"
    std::string reason;
};
UrlPolicy CheckRequestUrl(const std::string& url);

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpOperation> Get(const std::string& url, double timeoutSeconds) = 0;
    virtual std::shared_ptr<HttpOperation> PostForm(const std::string& url, const FormFields& fields,
                                                    double timeoutSeconds) = 0;
    // Blocks until every request sent so far has ended and its result is posted to the main thread.
    virtual void WaitIdle() {}

    // Never null: without an installed client, one that fails every request at once.
    static std::shared_ptr<HttpClient> Get();
    static void Set(std::shared_ptr<HttpClient> client);

protected:
    // An operation that has already failed, for refused requests.
    static std::shared_ptr<HttpOperation> Failed(const std::string& why);
};

// Records what would be sent; a test ends each request with Finish.
class FakeHttpClient : public HttpClient {
public:
    struct Request {
        std::string method;
        std::string url;
        std::string body;
        std::string contentType;
        double timeoutSeconds = 0;
        std::shared_ptr<HttpOperation> operation;
    };
    std::vector<Request> requests;

    std::shared_ptr<HttpOperation> Get(const std::string& url, double timeoutSeconds) override;
    std::shared_ptr<HttpOperation> PostForm(const std::string& url, const FormFields& fields,
                                            double timeoutSeconds) override;
    // Posts the end of request i to the main thread, as a real transfer would.
    void Finish(std::size_t i, bool replied, long status);
};

} // namespace engine
