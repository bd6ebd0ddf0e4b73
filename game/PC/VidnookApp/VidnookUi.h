#pragma once
// Small null-safe steps the video app's components take on their interface pieces, so a page built
// without some piece (or one whose piece is gone) still runs its model.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace vidnookui {

inline void SetText(engine::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}
inline const std::string& TextOf(const engine::Label* label) {
    static const std::string none;
    return label ? label->text : none;
}
inline void SetFill(engine::Image* image, float amount) {
    if (image) image->fillAmount = amount;
}
// A run-time listener that goes with owner: the scene's own bindings on the button stay first.
inline void OnClick(engine::Button* button, const engine::Object* owner, std::function<void()> fn) {
    if (button) button->onClick.AddListener(owner, std::move(fn));
}
// Shows or hides the object a piece sits on.
inline void Show(engine::Component* piece, bool shown) {
    if (piece) piece->Owner().SetActive(shown);
}
inline void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace vidnookui
