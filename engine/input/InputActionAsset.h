#pragma once
// An action asset: maps of actions with their bindings, and control schemes, built at run time from a
// JSON text. A malformed text, or one nested deeper than MaxRecordJsonDepth, yields no asset and one error
// line naming what is wrong.
//
// The text: { "version": 1, "name": ..., "maps": [ { "name", "id", "actions": [ { "name", "type"
// ("Value" | "Button" | "PassThrough"), "id", "expectedControlType", "processors", "interactions",
// "initialStateCheck" } ], "bindings": [ { "name", "id", "path", "interactions", "processors", "groups",
// "action", "isComposite", "isPartOfComposite" } ] } ], "controlSchemes": [ { "name", "bindingGroup",
// "devices": [ { "devicePath", "isOptional", "isOR" } ] } ] }
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"

namespace engine {

class InputActionAsset {
public:
    // The asset, or the line naming what is wrong (also logged as an error).
    static Result<std::unique_ptr<InputActionAsset>> FromJson(std::string_view text);

    explicit InputActionAsset(std::string name = {});
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& ActionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& ControlSchemes() const { return schemes_; }

    // Lookups by name (case-insensitive) or id. With throwIfNotFound a miss throws std::invalid_argument
    // naming what was asked for; otherwise it returns null.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // "Map/Action", a bare action name (first map that has it) or an action id.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // Index in Bindings() of the first binding matching the mask, with its action; -1 and null if none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;
    int FindControlSchemeIndex(std::string_view name) const;
    bool Contains(const InputAction* action) const;

    // Every binding of every map, in map order.
    std::vector<InputBinding> Bindings() const;
    std::vector<InputAction*> Actions() const;

    // Only bindings in the mask's groups (and those in no group) take part; nullopt: all of them.
    const std::optional<InputBinding>& BindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Only controls of these devices ("<Mouse>", "Keyboard") take part; nullopt: every device.
    const std::optional<std::vector<std::string>>& Devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<std::string>> devices);

    void Enable();
    void Disable();
    // True when every map is enabled.
    bool Enabled() const;

    InputActionMap& AddActionMap(std::string name, std::string id = {});
    void AddControlScheme(InputControlScheme scheme) { schemes_.push_back(std::move(scheme)); }

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<std::string>> devices_;
};

} // namespace engine
