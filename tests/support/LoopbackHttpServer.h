#pragma once
// A real HTTP server on 127.0.0.1 for tests of the client and the feedback form: it binds a port the
// system picks, answers every request with the status a test sets (optionally after stalling until the
// client gives up), records what arrived, and stops when it goes out of scope.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Received {
        std::string method;
        std::string path;
        std::string contentType;
        std::string contentLength;
        std::string body;
    };

    LoopbackHttpServer() {
        const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res);
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    void SetStatus(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    void SetRedirect(const std::string& location) {
        std::lock_guard lock(mutex_);
        status_ = 302;
        location_ = location;
    }
    // Requests get no answer until the server stops (the client's time-out ends them).
    void SetStalling(bool stall) {
        std::lock_guard lock(mutex_);
        stall_ = stall;
    }
    std::vector<Received> Requests() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        received_.push_back({req.method, req.path, req.get_header_value("Content-Type"),
                             req.get_header_value("Content-Length"), req.body});
        if (stall_) wake_.wait(lock, [this] { return stopping_; });
        res.status = status_;
        if (!location_.empty()) res.set_header("Location", location_);
        // A 204 or 304 carries no body; one would be read as the start of the next reply on a kept
        // connection.
        if (status_ != 204 && status_ != 304) res.set_content("ok", "text/plain");
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Received> received_;
    int status_ = 200;
    std::string location_;
    bool stall_ = false;
    bool stopping_ = false;
};

} // namespace testsupport
