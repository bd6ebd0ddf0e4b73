// A stand-in for the feedback form's web endpoints, for the scripted end-to-end run: it listens on
// 127.0.0.1 on a port the system picks and writes that port to a file; GET /probe answers 204, POST /form
// answers 200 and appends the raw body (one line each) to a file. It stops by itself after the given
// number of posts or after 60 seconds, whichever comes first.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PORT_FILE BODY_FILE POSTS\n", argv[0]);
        return 2;
    }
    const std::string portFile = argv[1];
    const std::string bodyFile = argv[2];
    const int posts = std::stoi(argv[3]);
    std::atomic<int> received{0};

    httplib::Server server;
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
        std::ofstream(bodyFile, std::ios::app) << req.body << '\n';
        res.status = 200;
        res.set_content("ok", "text/plain");
        if (++received >= posts) server.stop();
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
    std::ofstream(portFile) << port << '\n';
    // Never left behind by a run that failed before posting.
    std::thread timeout([&] {
        for (int i = 0; i < 600 && received < posts; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.stop();
    });
    server.listen_after_bind();
    timeout.join();
    return received >= posts ? 0 : 1;
}
