/*
 * Runs the HTTP client against a small server on the loopback address and checks what goes over
 * the wire, what comes back and when an operation counts as done. A request returns a shared
 * operation at once, and the end of its transfer reaches that operation through the main thread's
 * queue. A test therefore waits for the client, then drains the queue, and only then reads the
 * result. A refused URL takes a shorter path: its operation is already done when the call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlHttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpOperation;

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Lets the transfer end and runs the main thread's queue, where the operation becomes done.
    void Settle(const std::shared_ptr<HttpOperation>& op) {
        // The order matters: draining before the transfer has ended could find the queue empty and
        // leave the operation unfinished. Between the two calls the transfer is over but its
        // completion is still queued.
        client.WaitIdle();
        EXPECT_FALSE(op->IsDone()) << "an operation must only finish on the main thread";
        engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(op->IsDone());
    }

    // Declared before the client, so it is destroyed after it and outlives any transfer still
    // talking to it.
    testsupport::LoopbackHttpServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, PostsTheFieldsAsAnExactlyEncodedWebForm) {
    const std::string text = "a&b=c+d 100% \xC3\xA9\n\xF0\x9F\x98\x80*-._~";
    auto op = client.PostForm(server.Url("/form/response"), {{"entry.1", text}, {"k y", "v"}}, 5.0);
    Settle(op);
    EXPECT_TRUE(op->Result().replied);
    EXPECT_EQ(op->Result().status, 200);
    const auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    // A space becomes +, so a real + must become %2B to stay distinct. Bytes outside ASCII are
    // escaped one by one, *-._ stay as they are and ~ turns into %7E. Field names are encoded like
    // values: "k y" gives k+y.
    const std::string body = "entry.1=a%26b%3Dc%2Bd+100%25+%C3%A9%0A%F0%9F%98%80*-._%7E&k+y=v";
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/form/response");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].contentLength, std::to_string(body.size()));
    EXPECT_EQ(got[0].body, body);
}

TEST_F(CurlHttpClientTest, StatusesPassThroughAndRedirectsAreNotFollowed) {
    // An error status still counts as a reply; replied only tells that an answer came.
    for (int status : {204, 404, 500}) {
        server.SetStatus(status);
        auto op = client.Get(server.Url("/probe"), 5.0);
        Settle(op);
        EXPECT_TRUE(op->Result().replied) << status;
        EXPECT_EQ(op->Result().status, status);
    }
    server.SetRedirect(server.Url("/elsewhere"));
    auto op = client.Get(server.Url("/moved"), 5.0);
    Settle(op);
    EXPECT_EQ(op->Result().status, 302);
    const auto got = server.Requests();
    // Three probes and /moved make four. A followed redirect would add a fifth request, with
    // /elsewhere last.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got.back().path, "/moved");
}

TEST_F(CurlHttpClientTest, NoReplyFromAClosedPortAStallOrTlsAgainstPlainHttp) {
    int closedPort;
    {
        // The inner server lives just long enough to give a port number that nobody listens on
        // after the brace.
        testsupport::LoopbackHttpServer gone;
        closedPort = gone.Port();
    }
    auto closed = client.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 5.0);
    Settle(closed);
    EXPECT_FALSE(closed->Result().replied);
    EXPECT_FALSE(closed->Result().error.empty());

    auto tls = client.Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/", 5.0);
    Settle(tls);
    EXPECT_FALSE(tls->Result().replied);

    server.SetStalling(true);
    // The server holds its answer back, so the 0.3 second limit has to end this transfer.
    auto stalled = client.PostForm(server.Url("/form"), {{"a", "b"}}, 0.3);
    Settle(stalled);
    EXPECT_FALSE(stalled->Result().replied);
}

struct PolicyCase {
    const char* url;
    bool allowed;
};

TEST(HttpUrlPolicy, PlainHttpOnlyToLoopbackAndOnlyHttpOrHttps) {
    const PolicyCase cases[] = {
        {"https://forms.example/x", true},
        {"http://127.0.0.1:8080/a", true},
        {"http://127.8.9.10/a", true},
        {"http://localhost:1/a", true},
        {"http://[::1]:5/a", true},
        {"http://192.0.2.1/a", false},
        {"http://127.0.0.1.example/a", false},
        {"ftp://127.0.0.1/a", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"forms.example/x", false},
        {"https://", false},
    };
    for (const PolicyCase& c : cases)
        EXPECT_EQ(engine::CheckRequestUrl(c.url).allowed, c.allowed) << c.url;
}

TEST(HttpUrlPolicy, RefusedRequestsFailAtOnceWithoutAConnection) {
    CurlHttpClient client;
    for (const char* url : {"http://192.0.2.1/", "ftp://127.0.0.1/", "file:///etc/passwd", ""}) {
        auto op = client.Get(url, 5.0);
        EXPECT_TRUE(op->IsDone()) << url;
        EXPECT_FALSE(op->Result().replied) << url;
    }
}

TEST(HttpClientCurrent, WithoutAnInstalledClientEveryRequestFails) {
    engine::HttpClient::Set(nullptr);
    auto op = engine::HttpClient::Get()->Get("https://forms.example/", 1.0);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Result().replied);
}

TEST(CurlHttpClientLifetime, DestroyedWithAStalledRequestItReturnsAndNothingEndsLate) {
    testsupport::LoopbackHttpServer server;
    server.SetStalling(true);
    std::shared_ptr<HttpOperation> op;
    {
        CurlHttpClient client;
        op = client.Get(server.Url("/"), 30.0);
        // Waits until the server has the request, so the client is destroyed with a transfer
        // really in flight and long before its 30 seconds are up.
        while (server.Requests().empty())
            std::this_thread::yield();
    }
    // A completion queued during destruction would run here and mark the operation done.
    engine::MainThreadQueue::Main().Drain();
    EXPECT_FALSE(op->IsDone());
}

} // namespace
