/*
 * Checks the feedback form: the probe that decides between online and offline, the conditions for
 * sending, the body of the post, and the button's captions through success, failure and cooldown.
 * Most tests use a fake HTTP client that records requests and lets the test finish them by index;
 * two run a real client against a loopback server. Build starts one probe and opens the form,
 * which starts another, and only the newest probe counts. An answer needs frames to reach the
 * form, so the helpers step the world after finishing a request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/UI/Feedback.h"
#include "tests/game/UI/OverlayFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::NetworkReachability;

class FeedbackTest : public OverlayFixture {
protected:
    // The device and the HTTP client are set process-wide, so they must be in place before Build
    // starts a form that uses them. The values chosen here appear in the expected post bodies.
    void SetUp() override {
        OverlayFixture::SetUp();
        device->reachability = NetworkReachability::ViaLocalAreaNetwork;
        device->uniqueId = "dev-1";
        device->appVersion = "1.2.3";
        engine::DeviceInfo::Set(device);
        engine::HttpClient::Set(http);
        // Collects warnings only, one to a line. The sink captures this fixture, so TearDown has
        // to remove it before the fixture goes.
        warnings = engine::Log::AddSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning) logged += std::string(m) + "\n";
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(warnings);
        engine::HttpClient::Set(nullptr);
        engine::DeviceInfo::Set(nullptr);
        OverlayFixture::TearDown();
    }

    void Build(const std::string& probeUrl = "https://probe.example/204",
               const std::string& formUrl = "https://forms.example/post") {
        engine::SceneObject* logic = world.CreateObject("FeedbackLogic");
        form = logic->AddComponent<Feedback>();
        form->formUrl = formUrl;
        form->probeUrl = probeUrl;
        form->feedbackPanel = world.CreateObject("Panel");
        form->openButton = MakeButton("Open");
        form->closeButton = MakeButton("Close", form->feedbackPanel.Get());
        form->suggestFeatureButton = MakeButton("Suggest", form->feedbackPanel.Get());
        form->reportBugButton = MakeButton("Report", form->feedbackPanel.Get());
        // The tabs' own sprites are set before the first step, and the form is expected to show
        // them again whenever the other tab is active.
        form->suggestFeatureButton->Owner().AddComponent<engine::Image>()->sprite = suggestSprite;
        form->reportBugButton->Owner().AddComponent<engine::Image>()->sprite = reportSprite;
        form->activeTabSprite = activeSprite;
        form->statusText = world.CreateObject("Status")->AddComponent<engine::Label>();
        form->sendFeedbackButton = MakeButton("Send", form->feedbackPanel.Get());
        form->sendButtonText = form->sendFeedbackButton->Owner().GetComponentInChildren<engine::Label>();
        // The caption and the alpha of 0.8 also go in before the first step, because the form
        // returns to them: the caption after the cooldown, the alpha whenever sending is possible.
        form->sendButtonText->text = "Send Feedback";
        form->sendButtonText->color = {1, 1, 1, 0.8f};
        form->feedbackInput =
            world.CreateObject("Input", form->feedbackPanel.Get())->AddComponent<engine::InputField>();
        // This step starts the component, which sends the first probe as request 0. The click that
        // follows makes request 1.
        Step();
        form->openButton->Click(); // a second probe, as opening does
    }
    // The end reaches the main thread's queue in one frame and the waiting routine in the next.
    // A fresh form for the next case of a table; the last one goes.
    void Rebuild() {
        // The step completes the old form's destruction before the list is cleared, so the new
        // form's requests count from 0 again, as `answered` does.
        if (form) world.Destroy(&form->Owner());
        Step();
        http->requests.clear();
        answered = 0;
        Build();
    }
    // The index counts all requests, probes and posts alike, in the order they were sent since the
    // list was last cleared.
    void Answer(std::size_t i, bool replied, long status) {
        http->Finish(i, replied, status);
        Step(2);
    }
    // Finishes each GET not dealt with before and passes over posts, which are then behind
    // `answered` and can only be finished through Answer.
    void AnswerProbes(bool replied = true, long status = 204) {
        for (std::size_t i = answered; i < http->requests.size(); ++i)
            if (http->requests[i].method == "GET") http->Finish(i, replied, status);
        answered = http->requests.size();
        Step(2);
    }
    // The text goes in first, since the button is enabled only while there is something to send.
    void Send(const std::string& text) {
        form->feedbackInput->SetText(text);
        form->sendFeedbackButton->Click();
    }
    // The test puts the fake back before its server goes, so no kept connection holds the server's stop.
    std::shared_ptr<engine::CurlHttpClient> UseRealClient() {
        auto real = std::make_shared<engine::CurlHttpClient>();
        engine::HttpClient::Set(real);
        return real;
    }
    // Waiting lets the network finish and the step hands the result to the form. That step may
    // start another request, as a failed post starts a probe, so the pair is repeated.
    void Settle(engine::CurlHttpClient& real) {
        for (int i = 0; i < 3; ++i) {
            real.WaitIdle();
            Step();
        }
    }
    const std::string& Status() const { return form->statusText->text; }
    const std::string& SendCaption() const { return form->sendButtonText->text; }
    // Reads the caption from the button itself, which still works once the form that refers to it
    // has been destroyed.
    static std::string SendCaptionOf(const engine::Handle<engine::Button>& b) { return Caption(b.Get()); }

    std::shared_ptr<engine::FakeDeviceInfo> device = std::make_shared<engine::FakeDeviceInfo>();
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>();
    engine::SpritePtr suggestSprite = std::make_shared<engine::Sprite>();
    engine::SpritePtr reportSprite = std::make_shared<engine::Sprite>();
    engine::SpritePtr activeSprite = std::make_shared<engine::Sprite>();
    engine::Handle<Feedback> form;
    std::size_t answered = 0;
    int warnings = 0;
    std::string logged;
};

TEST_F(FeedbackTest, WithoutANetworkItIsOfflineAtOnceAndAsksNothing) {
    device->reachability = NetworkReachability::NotReachable;
    Build();
    // Both the start and the opening find no network, so the form is offline without waiting for
    // an answer.
    EXPECT_EQ(Status(), "Offline");
    EXPECT_EQ(form->statusText->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(http->requests.empty());
}

struct ProbeCase {
    bool replied;
    long status;
    bool online;
};

TEST_F(FeedbackTest, TheProbeDecidesTheIndicator) {
    Build();
    ASSERT_EQ(http->requests.size(), 2u);
    EXPECT_EQ(http->requests[0].method, "GET");
    EXPECT_EQ(http->requests[0].url, "https://probe.example/204");
    EXPECT_EQ(http->requests[0].timeoutSeconds, 3.0);
    // The status alone decides: 200 counts as online even where the request is reported as failed,
    // while 201 or a redirect counts as offline.
    const ProbeCase cases[] = {{true, 200, true},  {true, 204, true},  {false, 200, true},
                               {true, 201, false}, {true, 302, false}, {true, 304, false},
                               {true, 404, false}, {true, 500, false}, {false, 0, false}};
    for (const ProbeCase& c : cases) {
        // Each row needs a new probe, because an answered one cannot change the indicator again.
        // In the first row the two probes from Build are answered along with it.
        form->openButton->Click();
        AnswerProbes(c.replied, c.status);
        EXPECT_EQ(Status(), c.online ? "Online" : "Offline") << c.replied << " " << c.status;
    }
    // The table's last row ends offline, so the red colour can be checked here.
    EXPECT_EQ(form->statusText->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(FeedbackTest, AChangeOfNetworkStartsAProbeAndOnlyTheNewestOneCounts) {
    device->reachability = NetworkReachability::ViaCarrierDataNetwork;
    Build();
    const std::size_t before = http->requests.size();
    device->reachability = NetworkReachability::ViaLocalAreaNetwork;
    // The change is noticed as the frame runs, without opening the form, and starts exactly one
    // probe.
    Step();
    ASSERT_EQ(http->requests.size(), before + 1);
    Answer(before, true, 204);
    EXPECT_EQ(Status(), "Online");
    // Request 0 ends after a newer probe has already reported success, so its failure must not
    // turn the indicator back.
    Answer(0, false, 0); // an older probe, slow to fail
    EXPECT_EQ(Status(), "Online");
}

struct ReadyCase {
    bool online;
    const char* text;
    bool enabled;
};

TEST_F(FeedbackTest, SendNeedsOnlineAndARealText) {
    Build();
    // White space alone is not a text, and that includes the ideographic space U+3000, which a
    // check for ASCII spaces would let through.
    const ReadyCase cases[] = {{false, "hi", false},
                               {true, "   ", false},
                               {true, "\u3000", false},
                               {true, "a", true},
                               {true, "", false}};
    for (const ReadyCase& c : cases) {
        // Sets the state directly, so the probes from Build stay unanswered and cannot interfere.
        form->SetOnline(c.online);
        form->feedbackInput->SetText(c.text);
        EXPECT_EQ(form->sendFeedbackButton->interactable, c.enabled) << c.text;
        EXPECT_FLOAT_EQ(form->sendButtonText->color.a, c.enabled ? 0.8f : 0.4f) << c.text;
    }
}

TEST_F(FeedbackTest, ThePostCarriesTheFieldsAsTheyStoodAtTheClick) {
    Build();
    AnswerProbes();
    form->reportBugButton->Click();
    EXPECT_EQ(form->reportBugButton->Owner().GetComponent<engine::Image>()->sprite, activeSprite);
    EXPECT_EQ(form->suggestFeatureButton->Owner().GetComponent<engine::Image>()->sprite, suggestSprite);
    Send("Crash & burn = 100%");
    // The tab changes after the click but the body must still name the bug report, which shows
    // that the fields were taken when sending began.
    form->suggestFeatureButton->Click();
    ASSERT_EQ(http->requests.back().method, "POST");
    EXPECT_EQ(http->requests.back().url, "https://forms.example/post");
    // Form encoding writes a space as + and escapes the characters that would break the format: &
    // as %26, = as %3D and % as %25.
    EXPECT_EQ(http->requests.back().body,
              "entry.1973846239=Report+Bug&entry.1472348946=Crash+%26+burn+%3D+100%25"
              "&entry.1925597119=dev-1&entry.763214455=1.2.3");
    EXPECT_LE(http->requests.back().timeoutSeconds, 10.0);
}

// The two entries are the form's field ids for the device and the version, and tail is the part of
// the body expected after the text.
struct FieldsCase {
    const char* deviceEntry;
    const char* versionEntry;
    const char* deviceId;
    const char* tail;
};

TEST_F(FeedbackTest, OptionalFieldsAndAnEmptyDeviceId) {
    const FieldsCase cases[] = {
        {"d", "v", "", "&d=unknown&v=1.2.3"},
        {"", "v", "dev-1", "&v=1.2.3"},
        {"", "", "dev-1", ""},
    };
    for (const FieldsCase& c : cases) {
        device->uniqueId = c.deviceId;
        Rebuild();
        // The ids may be changed once the form is running, since the body is put together only at
        // the click in Send.
        form->deviceIdEntryId = c.deviceEntry;
        form->gameVersionEntryId = c.versionEntry;
        AnswerProbes();
        Send("x");
        EXPECT_EQ(http->requests.back().body,
                  std::string("entry.1973846239=Suggest+Feature&entry.1472348946=x") + c.tail);
    }
}

TEST_F(FeedbackTest, ASentPostShowsSentThenWaitThenTheButtonAgain) {
    Build();
    AnswerProbes();
    Send("hello");
    EXPECT_TRUE(form->IsSending());
    EXPECT_FALSE(form->sendFeedbackButton->interactable);
    // Switching the button back on by hand gets the click past the button, so that the form's own
    // check has to stop it.
    form->sendFeedbackButton->interactable = true;
    form->sendFeedbackButton->Click(); // ignored while sending
    const std::size_t post = http->requests.size() - 1;
    EXPECT_EQ(post + 1, http->requests.size());
    Answer(post, true, 200);
    EXPECT_EQ(SendCaption(), "Sent");
    // The caption stays "Sent" for 3 s and "Wait" for another 7 s. The steps look on either side
    // of each change: 2.9 s and 3.1 s after the answer, then 9.9 s and 10.1 s.
    StepSeconds(2.9);
    EXPECT_EQ(SendCaption(), "Sent");
    form->openButton->Click();
    AnswerProbes(); // a probe ending in the cooldown keeps the button off
    EXPECT_FALSE(form->sendFeedbackButton->interactable);
    StepSeconds(0.2);
    EXPECT_EQ(SendCaption(), "Wait");
    StepSeconds(6.8);
    EXPECT_EQ(SendCaption(), "Wait");
    StepSeconds(0.2);
    EXPECT_EQ(SendCaption(), "Send Feedback");
    EXPECT_TRUE(form->sendFeedbackButton->interactable);
    // The text stays in the field after a successful post.
    EXPECT_EQ(form->feedbackInput->Text(), "hello");
    EXPECT_TRUE(logged.empty()) << logged;
}

TEST_F(FeedbackTest, AFailedPostSaysSoLogsOnlyTheStatusAndProbesAgain) {
    // A reply with a bad status is logged by its number, a request without a reply only as
    // "failed".
    for (auto [replied, status, reason] : {std::tuple{true, 500L, "500"}, std::tuple{false, 0L, "failed"}}) {
        logged.clear();
        Rebuild();
        AnswerProbes();
        // A text that is easy to find, so the searches of the log below would notice if the user's
        // words or the device id ended up in it.
        Send("my secret text");
        const std::size_t post = http->requests.size() - 1;
        Answer(post, replied, status);
        EXPECT_EQ(SendCaption(), "Not sent");
        EXPECT_EQ(logged, std::string("[Feedback] Post failed: ") + reason + "\n");
        EXPECT_EQ(logged.find("secret"), std::string::npos);
        EXPECT_EQ(logged.find("dev-1"), std::string::npos);
        EXPECT_GT(http->requests.size(), post + 1) << "a probe follows a failure";
        // A failure keeps the same pace as a success: the result shows for 3 s, then "Wait" until
        // 10 s have passed.
        StepSeconds(3.1);
        EXPECT_EQ(SendCaption(), "Wait");
        StepSeconds(7.0);
        EXPECT_EQ(SendCaption(), "Send Feedback");
    }
}

TEST_F(FeedbackTest, NoAddressConfiguredMeansOfflineAndNothingSent) {
    engine::HttpClient::Set(nullptr); // the real one would refuse an empty address the same way
    Build();
    form->probeUrl.clear();
    form->openButton->Click();
    Step();
    EXPECT_EQ(Status(), "Offline");
    EXPECT_TRUE(http->requests.empty());
}

TEST_F(FeedbackTest, DestroyedMidRequestOrDeactivatedMidCooldown) {
    Build();
    AnswerProbes();
    Send("a");
    // Deactivating ends the send in the same call, with no step in between: the flag is cleared
    // and the caption restored, so a form that is activated again can send at once.
    form->Owner().SetActive(false);
    EXPECT_FALSE(form->IsSending());
    EXPECT_EQ(SendCaption(), "Send Feedback");
    form->Owner().SetActive(true);
    Send("b");
    // The handle and the count are taken while the form exists. The button belongs to an object of
    // its own and outlives the form.
    engine::Handle<engine::Button> send = form->sendFeedbackButton;
    const std::size_t listeners = send->onClick.ListenerCount();
    world.Destroy(&form->Owner());
    Step();
    // The form must take off its own listener and no other.
    EXPECT_EQ(send->onClick.ListenerCount(), listeners - 1);
    // The answer arrives after the form is gone, and it must neither reach it nor change the
    // caption.
    http->Finish(http->requests.size() - 1, true, 200);
    Step(2);
    EXPECT_EQ(SendCaptionOf(send), "Send Feedback");
}

TEST_F(FeedbackTest, AgainstARealServerTheIndicatorAndAFailedPost) {
    testsupport::LoopbackHttpServer server;
    const auto real = UseRealClient();
    const auto settle = [&] { Settle(*real); };
    // The server gives this status to every path, so the later 500 fails the post as well as the
    // probe that follows it.
    server.SetStatus(204);
    Build(server.Url("/probe"), server.Url("/form"));
    settle();
    EXPECT_EQ(Status(), "Online");
    server.SetStatus(500);
    Send("hello");
    settle();
    EXPECT_EQ(SendCaption(), "Not sent");
    EXPECT_EQ(logged, "[Feedback] Post failed: 500\n");
    settle();
    EXPECT_EQ(Status(), "Offline") << "the probe after the failure saw the 500 too";
    // The bodies of all posts are joined, so the comparison also fails if the form posted twice.
    std::string posted;
    for (const auto& r : server.Requests())
        if (r.method == "POST") posted += r.body;
    EXPECT_EQ(posted, "entry.1973846239=Suggest+Feature&entry.1472348946=hello"
                      "&entry.1925597119=dev-1&entry.763214455=1.2.3");
    // The client goes before the server, so no kept connection holds the server's stop.
    engine::HttpClient::Set(http);
}

struct ReplyCase {
    int status;
    bool sent;   // the post's caption: only a 2xx delivered it
    bool online; // the probe's indicator: only 200 and 204
};

TEST_F(FeedbackTest, AgainstARealServerOnly2xxIsSentAndOnly200Or204IsOnline) {
    testsupport::LoopbackHttpServer server;
    const auto real = UseRealClient();
    const auto settle = [&] { Settle(*real); };
    // 201 and 299 show that the two rules differ: the post counts as delivered while a probe with
    // the same status means offline.
    const ReplyCase cases[] = {{200, true, true},   {201, true, false},  {204, true, true},
                               {299, true, false},  {301, false, false}, {302, false, false},
                               {304, false, false}, {307, false, false}, {308, false, false},
                               {400, false, false}, {404, false, false}, {503, false, false}};
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.status);
        // Rebuild would point the form at the fake's addresses, so the old form is removed by
        // hand. The first row has none to remove.
        if (form) world.Destroy(&form->Owner());
        Step();
        // Each row has to begin online, whatever status the row before left on the server, because
        // the send button is off otherwise.
        server.SetStatus(204);
        Build(server.Url("/probe"), server.Url("/form"));
        settle();
        ASSERT_EQ(Status(), "Online");
        // The 302 row comes with a target on the same server, so a client that followed redirects
        // would leave a visible request there.
        if (c.status == 302)
            server.SetRedirect(server.Url("/elsewhere"));
        else
            server.SetStatus(c.status);
        // The server keeps the requests of all rows, so the check at the end looks only at those
        // made from here on.
        const std::size_t before = server.Requests().size();
        Send("hello");
        settle();
        EXPECT_EQ(SendCaption(), c.sent ? "Sent" : "Not sent");
        // Only a failed post starts a probe by itself, so the form is opened again to get one
        // under this row's status in every case.
        form->openButton->Click();
        settle();
        EXPECT_EQ(Status(), c.online ? "Online" : "Offline");
        for (std::size_t i = before; i < server.Requests().size(); ++i)
            EXPECT_NE(server.Requests()[i].path, "/elsewhere") << "a redirect was followed";
    }
    engine::HttpClient::Set(http);
}

} // namespace
