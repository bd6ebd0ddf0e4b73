#pragma once
// A text field; its label keeps the end of the text and the caret in sight. onValueChanged is raised with
// the new text on every change, typed or set by code; the character limit (in characters, not bytes)
// holds for both.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Handle<Label> textComponent;
    Handle<Graphic> placeholder; // shown while the text is empty
    int characterLimit = 0;      // 0: none
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    // Gives the field the keyboard focus.
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return focused_; }

    void OnPointerClick(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    bool Apply(const std::string& text, bool notify);

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
