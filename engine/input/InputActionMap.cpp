/*
 * Owns the actions and bindings of one map and passes enabling and disabling on to each action. It
 * also tells whether a binding or control passes the asset's filters, and makes enabled actions
 * resolve again when bindings are added or filters change.
 */
#include "engine/input/InputActionMap.h"

#include <algorithm>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputNames.h"

namespace engine {

InputActionMap::InputActionMap(std::string name, std::string id, InputActionAsset* asset)
    : name_(std::move(name)), id_(std::move(id)), asset_(asset) {}

InputAction& InputActionMap::AddAction(InputAction::Settings settings) {
    actions_.push_back(std::make_unique<InputAction>(*this, std::move(settings)));
    return *actions_.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
    bindings_.push_back(std::move(binding));
    // Enabled actions take up the new binding at once; the others are left alone.
    RefreshBindings();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& a : actions_) {
        if (SameIgnoringCase(a->Name(), nameOrId)) return a.get();
    }
    const std::string_view id = StripBraces(nameOrId);
    // Ids get a second pass, so a name match on a later action wins over an id match on an earlier
    // one.
    for (const auto& a : actions_) {
        if (!a->Id().empty() && SameIgnoringCase(a->Id(), id)) return a.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    enabled_ = true;
    for (const auto& a : actions_)
        a->Enable();
}

void InputActionMap::Disable() {
    enabled_ = false;
    for (const auto& a : actions_)
        a->Disable();
}

bool InputActionMap::BindingUsable(const InputBinding& binding) const {
    // Without an asset or a mask, nothing is filtered out.
    if (!asset_ || !asset_->BindingMask()) return true;
    return binding.PassesGroupMask(*asset_->BindingMask());
}

bool InputActionMap::ControlUsable(ControlId control) const {
    if (!asset_ || !asset_->Devices()) return true;
    const std::string_view device = InputControlPath::DeviceOf(control);
    for (const std::string& d : *asset_->Devices()) {
        std::string_view name = d;
        // "<Mouse>" has 7 characters, and the 5 from index 1 give "Mouse". Names without brackets
        // are used as they are.
        if (name.size() >= 2 && name.front() == '<' && name.back() == '>')
            name = name.substr(1, name.size() - 2);
        if (SameIgnoringCase(name, device)) return true;
    }
    return false;
}

void InputActionMap::RefreshBindings() {
    for (const auto& a : actions_) {
        if (a->Enabled()) a->ResolveBindings();
    }
}

} // namespace engine
