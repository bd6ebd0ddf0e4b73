#pragma once
// An input action: a name, a type and the bindings that feed it. While enabled it raises started,
// performed and canceled as its controls change, each with the action's value as a 2D vector.
//
// Value:       started then performed when the value becomes non-zero, performed on every further
//              change (a position reports at the start of every touch and on every move), canceled
//              when it returns to zero.
// Button:      started and performed on press, canceled on release; with "Hold" performed only once
//              the press has lasted the hold time.
// PassThrough: performed on every change.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec.h"
#include "engine/input/InputControlPath.h"

namespace engine {

class InputAction;
class InputActionMap;
struct InputBinding;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct InputActionContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value;
    double time = 0.0;

    Vec2 ReadValueVec2() const { return value; }
    float ReadValueFloat() const { return value.x; }
    bool ReadValueAsButton() const { return value.SqrMagnitude() > 0.0f; }
};

class InputAction {
public:
    struct Settings {
        std::string name;
        std::string id;
        InputActionType type = InputActionType::Value;
        std::string expectedControlType;
        std::string processors;
        std::string interactions;
        bool initialStateCheck = false;
    };

    InputAction(InputActionMap& map, Settings settings);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return settings_.name; }
    const std::string& Id() const { return settings_.id; }
    InputActionType Type() const { return settings_.type; }
    const std::string& ExpectedControlType() const { return settings_.expectedControlType; }
    const std::string& Processors() const { return settings_.processors; }
    const std::string& Interactions() const { return settings_.interactions; }
    bool InitialStateCheck() const { return settings_.initialStateCheck; }
    InputActionMap& ActionMap() const { return *map_; }

    void Enable();
    void Disable();
    bool Enabled() const { return phase_ != InputActionPhase::Disabled; }
    InputActionPhase Phase() const { return phase_; }
    Vec2 ReadValueVec2() const { return value_; }
    bool IsPressed() const { return value_.SqrMagnitude() > 0.0f; }
    // This action's bindings in map order.
    std::vector<const InputBinding*> Bindings() const;

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;

    // Called by the input pass: controls changed by one platform event, and the clock once a frame.
    void OnControlsChanged(std::span<const ControlId> changed, double time);
    void OnTick(double time);
    // Rebuilt by the map whenever its bindings or its asset's filters change.
    void ResolveBindings();

private:
    // A single binding or a composite: its parts' controls sorted into up, down, left and right.
    struct Source {
        bool composite = false;
        std::vector<ControlId> controls;
        std::array<std::vector<ControlId>, 4> parts;
    };

    Vec2 ComputeValue(std::span<const ControlId> changed) const;
    bool Uses(std::span<const ControlId> changed) const;
    void Raise(const Event<const InputActionContext&>& event, InputActionPhase phase, double time);

    InputActionMap* map_;
    Settings settings_;
    std::vector<Source> sources_;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_;
    bool hold_ = false;
    double holdSeconds_ = 0.4;
    double pressTime_ = 0.0;
};

} // namespace engine
