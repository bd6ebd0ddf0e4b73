/*
 * Drives a form whose send button depends on the online state, the text and whether a send or its
 * cooldown is under way; RefreshSendState combines these. CheckConnection sets the online state
 * through SetOnline and is started at the beginning, on opening, on a change of reachability and
 * after a failed post. SendFeedback posts the fields and then waits out SendCooldown, while
 * sending_ and inCooldown_ bar a second send.
 */
#include "game/UI/Feedback.h"

#include "engine/core/SceneObject.h"
#include "engine/io/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace {

engine::Image* ImageOf(const engine::Handle<engine::Button>& b) {
    return b ? b->Owner().GetComponent<engine::Image>() : nullptr;
}

} // namespace

void Feedback::OnCreate() {
    deviceId_ = engine::DeviceInfo::Get()->DeviceUniqueId();
}

void Feedback::OnStart() {
    // The scene sets the references after creation, so their looks are taken here.
    if (engine::Image* i = ImageOf(suggestFeatureButton)) suggestDefaultSprite_ = i->sprite;
    if (engine::Image* i = ImageOf(reportBugButton)) reportDefaultSprite_ = i->sprite;
    if (sendButtonText) sendTextDefaultColor_ = sendButtonText->color;

    const auto wire = [this](const engine::Handle<engine::Button>& button, void (Feedback::*fn)()) {
        if (button) button->onClick.AddListener(this, fn);
    };
    wire(openButton, &Feedback::Open);
    wire(closeButton, &Feedback::Close);
    wire(suggestFeatureButton, &Feedback::OnSuggestFeatureClicked);
    wire(reportBugButton, &Feedback::OnReportBugClicked);
    wire(sendFeedbackButton, &Feedback::OnSendClicked);
    if (feedbackInput) feedbackInput->onValueChanged.AddListener(this, &Feedback::OnInputChanged);
    // Selects the starting tab, so that sprites and category agree. It has to follow the capture
    // of the default sprites above, or the active sprite would be stored as a default.
    OnSuggestFeatureClicked();
    // Recorded at the start so that OnFrame does not take the first value for a change and launch
    // another probe.
    lastReachability_ = engine::DeviceInfo::Get()->Reachability();
    RefreshSendState();
    StartRoutine(CheckConnection());
}

void Feedback::OnFrame() {
    const engine::NetworkReachability now = engine::DeviceInfo::Get()->Reachability();
    if (now == lastReachability_) return;
    lastReachability_ = now;
    StartRoutine(CheckConnection());
}

void Feedback::OnDisable() {
    // Deactivation stops the routines; the form must not stay stuck in "sending" or a cooldown.
    if (!sending_ && !inCooldown_) return;
    sending_ = false;
    inCooldown_ = false;
    // The routine that would have put the caption back has been stopped, so it is restored here.
    SetCaption("Send Feedback");
    RefreshSendState();
}

void Feedback::Open() {
    if (feedbackPanel) feedbackPanel->SetActive(true);
    StartRoutine(CheckConnection());
}

void Feedback::Close() {
    if (feedbackPanel) feedbackPanel->SetActive(false);
}

void Feedback::OnSuggestFeatureClicked() {
    if (engine::Image* i = ImageOf(suggestFeatureButton)) i->sprite = activeTabSprite;
    if (engine::Image* i = ImageOf(reportBugButton)) i->sprite = reportDefaultSprite_;
    currentCategory_ = "Suggest Feature";
}

void Feedback::OnReportBugClicked() {
    if (engine::Image* i = ImageOf(reportBugButton)) i->sprite = activeTabSprite;
    if (engine::Image* i = ImageOf(suggestFeatureButton)) i->sprite = suggestDefaultSprite_;
    currentCategory_ = "Report Bug";
}

// A missing sprite leaves the status image as it was, while the text and its colour still change.
void Feedback::SetOnline(bool online) {
    isOnline_ = online;
    if (statusImage) {
        const engine::SpritePtr& s = online ? onlineSprite : offlineSprite;
        if (s) statusImage->sprite = s;
    }
    if (statusText) {
        statusText->text = online ? "Online" : "Offline";
        statusText->color = online ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    RefreshSendState();
}

void Feedback::RefreshSendState() {
    if (!sendFeedbackButton) return;
    // Tested before the rest, so that typing or a probe's answer cannot enable the button during a
    // send or cooldown.
    if (sending_ || inCooldown_) {
        sendFeedbackButton->interactable = false;
        return;
    }
    const bool ready = isOnline_ && feedbackInput && !engine::IsNullOrWhiteSpace(feedbackInput->Text());
    sendFeedbackButton->interactable = ready;
    if (sendButtonText) {
        // Starts from the stored default and not from the present colour, so repeated refreshes do
        // not fade the caption further: an alpha of 1 becomes 0.5 and stays there.
        engine::Color c = sendTextDefaultColor_;
        if (!ready) c.a *= 0.5f;
        sendButtonText->color = c;
    }
}

void Feedback::OnInputChanged(const std::string&) {
    RefreshSendState();
}

void Feedback::OnSendClicked() {
    if (sending_ || inCooldown_) return;
    StartRoutine(SendFeedback());
}

void Feedback::SetCaption(const std::string& text) {
    if (sendButtonText) sendButtonText->text = text;
}

engine::Routine Feedback::CheckConnection() {
    // Numbered before the reachability test, so that even a check that ends at once outdates the
    // probes still waiting. If probe 4 is waiting when probe 5 starts, it later finds 5 in
    // probeSerial_ and leaves the indicator alone.
    const uint64_t mine = ++probeSerial_;
    if (engine::DeviceInfo::Get()->Reachability() == engine::NetworkReachability::NotReachable) {
        SetOnline(false);
        co_return;
    }
    auto op = engine::HttpClient::Get()->Get(probeUrl, ProbeTimeoutSeconds);
    co_await engine::WaitForOperation(op);
    // An older, slower probe must not overwrite what a newer one will say.
    if (mine != probeSerial_) co_return;
    const engine::HttpResult& r = op->Result();
    // Redirects are not followed, so a 3xx reached nothing: only the probe's own answers count.
    SetOnline(r.status == 204 || r.status == 200);
}

engine::Routine Feedback::SendFeedback() {
    // Set before the refresh, which reads it to switch the button off.
    sending_ = true;
    RefreshSendState();
    // Category and text are gathered before the wait, so a tab change or typing during the post
    // does not alter what is sent.
    engine::FormFields fields = {{categoryEntryId, currentCategory_},
                                 {textEntryId, feedbackInput ? feedbackInput->Text() : std::string()}};
    if (!deviceIdEntryId.empty())
        fields.emplace_back(deviceIdEntryId, deviceId_.empty() ? "unknown" : deviceId_);
    if (!gameVersionEntryId.empty())
        fields.emplace_back(gameVersionEntryId, engine::DeviceInfo::Get()->AppVersion());
    auto op = engine::HttpClient::Get()->PostForm(formUrl, fields, PostTimeoutSeconds);
    co_await engine::WaitForOperation(op);
    sending_ = false;
    const engine::HttpResult& r = op->Result();
    // A 3xx is not a delivery: the redirect was not followed, so the form never saw the post.
    const bool sent = r.replied && r.status >= 200 && r.status < 300;
    if (!sent) {
        // The status or the transfer's reason only: the player's text and id stay out of the log.
        engine::Log::Warning("[Feedback] Post failed: " + (r.replied ? std::to_string(r.status) : r.error));
        // A failed post may mean the connection is gone, so the indicator is checked anew; the
        // cooldown follows in either case.
        StartRoutine(CheckConnection());
    }
    co_await SendCooldown(sent);
}

// Shows the outcome for 3 seconds and "Wait" for 7 more, after a failed post as well as a
// delivered one. The button is switched off directly here, because raising inCooldown_ alone does
// not redraw it.
engine::Routine Feedback::SendCooldown(bool sent) {
    inCooldown_ = true;
    if (sendFeedbackButton) sendFeedbackButton->interactable = false;
    SetCaption(sent ? "Sent" : "Not sent");
    co_await engine::WaitSeconds(SentSeconds);
    SetCaption("Wait");
    co_await engine::WaitSeconds(WaitCaptionSeconds);
    inCooldown_ = false;
    SetCaption("Send Feedback");
    // Has to follow the clearing of inCooldown_, or the refresh would leave the button off. The
    // button comes back only if the form is online and the text is not blank.
    RefreshSendState();
}
