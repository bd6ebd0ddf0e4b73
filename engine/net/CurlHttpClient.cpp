/*
 * Runs HTTP transfers on a worker thread, while callers only prepare and queue them. Start checks
 * the url, sets up an easy handle and puts it in queued_; Loop moves it to the multi handle,
 * drives it and posts the result to the main thread. The mutex guards the queue, the in-flight
 * count and the stop flag. Once the worker runs, other threads touch the multi handle only to wake
 * it, until the destructor has joined the worker.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {

// Owned by queued_ until Loop takes it over, then by Loop. The weak pointer means a caller that
// drops its operation does not stop the transfer; the result then has nowhere to go and is
// discarded.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<HttpOperation> operation;
};

namespace {

// No caller reads a reply's body: drop it as it arrives.
size_t DropBody(char*, size_t size, size_t count, void*) {
    // Reporting the full size tells libcurl the data was taken; any smaller number would end the
    // transfer with a write error.
    return size * count;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Post(std::weak_ptr<HttpOperation> op, HttpResult result) {
    // The weak pointer is locked on the main thread, when the queued call runs, so an operation
    // released in the meantime is skipped.
    MainThreadQueue::Main().Post([op = std::move(op), result = std::move(result)]() mutable {
        if (auto o = op.lock()) o->Finish(std::move(result));
    });
}

} // namespace

CurlHttpClient::CurlHttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // Started last because Loop reads multi_ without the lock.
    worker_ = std::thread([this] { Loop(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the poll in Loop, which could otherwise sleep for up to a second before it sees
    // stopping_.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    // With the worker joined, no lock is needed. These transfers were never added to the multi
    // handle, so they need no removal from it.
    for (Transfer* t : queued_) {
        curl_easy_cleanup(t->easy);
        delete t;
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpOperation> CurlHttpClient::Get(const std::string& url, double timeoutSeconds) {
    return Start(url, nullptr, timeoutSeconds);
}

std::shared_ptr<HttpOperation> CurlHttpClient::PostForm(const std::string& url, const FormFields& fields,
                                                        double timeoutSeconds) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, timeoutSeconds);
}

std::shared_ptr<HttpOperation> CurlHttpClient::Start(const std::string& url, const std::string* formBody,
                                                     double timeoutSeconds) {
    const UrlPolicy policy = CheckRequestUrl(url);
    if (!policy.allowed) return Failed("refused: " + policy.reason);
    if (!multi_) return Failed("no transfer engine");
    CURL* easy = curl_easy_init();
    if (!easy) return Failed("no transfer engine");

    // Every request is bounded; a missing or silly time-out gets a short one rather than none.
    const double seconds =
        std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? std::min(timeoutSeconds, 120.0) : 10.0;
    // At least 1 ms, since libcurl takes 0 as no time-out: 0.0004 s becomes 0.4, is cut to 0 and
    // raised to 1. At the other end, 200 s is capped to 120000 ms.
    const long timeoutMs = std::max(1L, static_cast<long>(seconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, ConnectTimeoutMs));
    // Only url itself went through CheckRequestUrl, so a redirect could lead to an address the
    // policy refuses.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, policy.protocol.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
    // A proxy from the environment must not carry a request for this machine off it.
    if (policy.loopback) curl_easy_setopt(easy, CURLOPT_PROXY, "");
    if (formBody) {
        // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy. The
        // copy is needed because the body is a local of PostForm and is gone before the worker
        // sends it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(formBody->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, formBody->c_str());
    }

    auto op = std::make_shared<HttpOperation>();
    auto* t = new Transfer{easy, op};
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(t);
        // Counted in the same locked step as the queueing, so a WaitIdle right after Start cannot
        // see zero.
        ++inFlight_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return op;
}

void CurlHttpClient::WaitIdle() {
    std::unique_lock lock(mutex_);
    // Also returns once the client is stopping, when dropped transfers would keep the count above
    // zero.
    idle_.wait(lock, [this] { return inFlight_ == 0 || stopping_; });
}

void CurlHttpClient::Loop() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<Transfer*> running;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Checked before the queue is emptied, so transfers still queued at the stop are left
            // for the destructor to free.
            if (stopping_) break;
            while (!queued_.empty()) {
                Transfer* t = queued_.front();
                queued_.pop_front();
                curl_multi_add_handle(multi, t->easy);
                running.push_back(t);
            }
        }
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            Transfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // A 404 gives replied true with status 404, as any complete answer is CURLE_OK here; a
            // refused connection gives replied false, status 0 and an error text. All of this is
            // read before the handle is removed, because msg is not valid after that.
            HttpResult result;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.status = status;
            result.replied = msg->data.result == CURLE_OK;
            if (!result.replied) result.error = curl_easy_strerror(msg->data.result);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            if (t) {
                Post(t->operation, std::move(result));
                std::erase(running, t);
                delete t;
            }
            // The count drops only after the result was posted, so when WaitIdle returns for a
            // count of zero, every result is already in the main thread's queue.
            std::lock_guard lock(mutex_);
            --inFlight_;
            if (inFlight_ == 0) idle_.notify_all();
        }
        // Sleeps until a socket is ready, libcurl has a timer due, Start or the destructor wakes
        // it, or a second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopped: transfers still running are dropped without an end.
    for (Transfer* t : running) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
    std::lock_guard lock(mutex_);
    idle_.notify_all();
}

} // namespace engine
