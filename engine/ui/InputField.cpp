/*
 * Edits a text value from the keys and characters typed while it has focus. Changes pass through
 * Apply, which enforces the limit and raises the change event, and OnAfterFrame copies the result
 * to the label. Focus is requested through the current EventSystem, or set directly when there is
 * none.
 */
#include "engine/ui/InputField.h"

#include "engine/text/Unicode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiInput.h"

namespace engine {

// The limit counts code points, and zero or less means none. Comparing after the cut means that
// with a limit of 3, setting "abcd" over "abc" changes nothing and raises no event.
bool InputField::Apply(const std::string& text, bool notify) {
    std::u32string cps = Utf8ToUtf32(text);
    if (characterLimit > 0 && cps.size() > static_cast<std::size_t>(characterLimit))
        cps.resize(characterLimit);
    std::string clean = Utf32ToUtf8(cps);
    if (clean == text_) return false;
    text_ = std::move(clean);
    if (notify) onValueChanged.Invoke(text_);
    return true;
}

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::ActivateInputField() {
    if (EventSystem* es = EventSystem::Current())
        es->SetSelected(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::Current();
    // Selection is cleared only if this field holds it, so another control's focus is left alone.
    if (es && es->Selected() == this)
        es->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_) return;
    focused_ = true;
    UiInput::Main().SetWantsTextInput(true);
    onSelect.Invoke(text_);
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the event runs, so a listener that deactivates the field again does not end
    // the edit twice.
    focused_ = false;
    UiInput::Main().SetWantsTextInput(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnFrame() {
    if (!focused_ || !IsInteractable()) return;
    const UiInput& in = UiInput::Main();
    // One character at a time, so a full field stops taking characters but still reports each change.
    for (char32_t c : Utf8ToUtf32(in.TypedText())) {
        // Control characters are dropped from the text; Backspace, Submit and Cancel are handled
        // as keys below.
        if (c < 0x20 || c == 0x7F) continue;
        if (characterLimit > 0 && Utf8ToUtf32(text_).size() >= static_cast<std::size_t>(characterLimit))
            break;
        Apply(text_ + Utf32ToUtf8(std::u32string(1, c)), true);
    }
    for (UiKey k : in.Keys()) {
        if (k == UiKey::Backspace && !text_.empty()) {
            std::u32string cps = Utf8ToUtf32(text_);
            // Removes one code point, so a letter followed by a separate combining accent loses
            // just the accent.
            cps.pop_back();
            Apply(Utf32ToUtf8(cps), true);
        } else if (k == UiKey::Submit || k == UiKey::Cancel) {
            DeactivateInputField();
            // Keys queued after Submit or Cancel in the same frame no longer edit the text.
            break;
        }
    }
}

void InputField::OnAfterFrame() {
    Selectable::OnAfterFrame();
    if (Label* l = textComponent.Get()) {
        l->text = text_;
        l->showCaret = focused_;
        // However long the text grows, it stays in the field with the caret after its last character.
        l->followEnd = true;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

} // namespace engine
