#pragma once
// The HTTP client on libcurl: one worker thread drives every transfer through one multi handle, and each
// end is posted to the main thread's queue, where the operation becomes done. Destroying the client stops
// the thread and drops transfers still running; their operations never finish and no callback comes late.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpOperation> Get(const std::string& url, double timeoutSeconds) override;
    std::shared_ptr<HttpOperation> PostForm(const std::string& url, const FormFields& fields,
                                            double timeoutSeconds) override;
    void WaitIdle() override;

    // A connection gets at most this long, inside the request's own time-out.
    static constexpr long ConnectTimeoutMs = 5000;

private:
    struct Transfer;
    std::shared_ptr<HttpOperation> Start(const std::string& url, const std::string* formBody,
                                         double timeoutSeconds);
    void Loop();

    void* multi_ = nullptr;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Transfer*> queued_;
    int inFlight_ = 0; // queued or running
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
