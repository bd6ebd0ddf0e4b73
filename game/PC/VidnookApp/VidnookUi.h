#pragma once
// The interface pieces the video app's components drive: labels, fill bars and buttons. The components
// reach them only through the functions below, so the pieces can change shape without touching the
// components. Until the interface toolkit is in the engine these are plain components that hold their
// state; the pages put them where the toolkit's labels, images and buttons will go.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

class VidnookLabel : public engine::Component {
public:
    std::string text;
};

class VidnookFillImage : public engine::Component {
public:
    float fillAmount = 1.0f;
};

class VidnookButton : public engine::Component {
public:
    engine::Event<> onClick;
    void Click() { onClick.Raise(); }
};

namespace vidnookui {

inline void SetText(VidnookLabel* label, std::string text) {
    if (label) label->text = std::move(text);
}
inline const std::string& TextOf(const VidnookLabel* label) {
    static const std::string none;
    return label ? label->text : none;
}
inline void SetFill(VidnookFillImage* image, float amount) {
    if (image) image->fillAmount = amount;
}
inline void OnClick(VidnookButton* button, std::function<void()> fn) {
    if (button) button->onClick.Add(std::move(fn));
}
// Shows or hides the object a piece sits on.
inline void Show(engine::Component* piece, bool shown) {
    if (piece) piece->Owner().SetActive(shown);
}
inline void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace vidnookui
