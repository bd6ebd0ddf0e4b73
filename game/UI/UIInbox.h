#pragma once
// The inbox panel: opened and closed by its buttons, with a badge on the inbox button while any message
// of the scene is still unclaimed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
} // namespace engine

class UIInbox : public engine::Component {
public:
    engine::Handle<engine::Button> inboxButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::SceneObject> inboxPanel;
    engine::Handle<engine::Image> notificationIcon;

    void OnStart() override;
    void OnDestroy() override;

    void SetInboxButtonInteractable(bool interactable);
    void SetBackButtonInteractable(bool interactable);

    // The badge's refresh: first 0.5 s after the start, then every second.
    static constexpr const char* UpdateTimerName = "UpdateNotificationIcon";

private:
    void UpdateNotificationIcon();
    void OpenPanel();
    void ClosePanel();
    void OnAnyMessageClaimed();
};
