#pragma once
// A named set of actions and their bindings, enabled and disabled together.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(std::string name, std::string id, InputActionAsset* asset = nullptr);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Id() const { return id_; }
    InputActionAsset* Asset() const { return asset_; }

    InputAction& AddAction(InputAction::Settings settings);
    void AddBinding(InputBinding binding);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    const std::vector<InputBinding>& Bindings() const { return bindings_; }

    // By name (case-insensitive) or by id (braces optional); null when there is none.
    InputAction* FindAction(std::string_view nameOrId) const;

    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }

    // The asset's binding mask and device list decide which bindings and controls take part.
    bool BindingUsable(const InputBinding& binding) const;
    bool ControlUsable(ControlId control) const;
    // After the filters changed: enabled actions pick up the new set of bindings.
    void RefreshBindings();

private:
    std::string name_;
    std::string id_;
    InputActionAsset* asset_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    bool enabled_ = false;
};

} // namespace engine
