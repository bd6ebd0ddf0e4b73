#pragma once
// The feedback form: a suggestion or a bug report posted as a web form with the installation's id and the
// game's version. An indicator, set by a small probe request, shows whether the device is online; sending
// needs that and a non-blank text, and every send is followed by a ten-second cooldown. Nothing is stored.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class InputField;
class Label;
class SceneObject;
} // namespace engine

class Feedback : public engine::Component {
public:
    engine::Handle<engine::Button> openButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::SceneObject> feedbackPanel;
    engine::Handle<engine::Button> suggestFeatureButton;
    engine::Handle<engine::Button> reportBugButton;
    engine::SpritePtr activeTabSprite;
    engine::Handle<engine::Image> statusImage;
    engine::Handle<engine::Label> statusText;
    engine::SpritePtr onlineSprite;
    engine::SpritePtr offlineSprite;
    engine::Handle<engine::Button> sendFeedbackButton;
    engine::Handle<engine::Label> sendButtonText;
    engine::Handle<engine::InputField> feedbackInput;
    // The configured form's field names; an empty optional one is not sent.
    std::string categoryEntryId = "entry.1973846239";
    std::string textEntryId = "entry.1472348946";
    std::string deviceIdEntryId = "entry.1925597119";
    std::string gameVersionEntryId = "entry.763214455";
    // Where responses are posted and what the probe asks; with none configured the form stays offline.
    std::string formUrl;
    std::string probeUrl;

    static constexpr double ProbeTimeoutSeconds = 3.0;
    static constexpr double PostTimeoutSeconds = 10.0;
    static constexpr double SentSeconds = 3.0;
    static constexpr double WaitCaptionSeconds = 7.0;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    void Open();
    void Close();
    void OnSuggestFeatureClicked();
    void OnReportBugClicked();
    void SetOnline(bool online);

    bool IsOnline() const { return isOnline_; }
    bool IsSending() const { return sending_; }
    bool InCooldown() const { return inCooldown_; }
    const std::string& CurrentCategory() const { return currentCategory_; }

private:
    void RefreshSendState();
    void OnInputChanged(const std::string& text);
    void OnSendClicked();
    engine::Routine CheckConnection();
    engine::Routine SendFeedback();
    engine::Routine SendCooldown(bool sent);
    void SetCaption(const std::string& text);

    engine::SpritePtr suggestDefaultSprite_;
    engine::SpritePtr reportDefaultSprite_;
    engine::Color sendTextDefaultColor_ = engine::Color::White();
    std::string deviceId_;
    engine::NetworkReachability lastReachability_ = engine::NetworkReachability::NotReachable;
    std::string currentCategory_ = "Suggest Feature";
    bool isOnline_ = false;
    bool sending_ = false;
    bool inCooldown_ = false;
    // Probes may overlap; only the newest one started may set the indicator.
    uint64_t probeSerial_ = 0;
};
