/*
 * Turns control changes into an action's started, performed and canceled events. Enable builds
 * sources_ from the map's bindings and registers with Input; from then on the input pass calls
 * OnControlsChanged after events that list controls, and OnTick once its events are done.
 * OnControlsChanged ignores changes that touch none of its sources, computes a fresh value from
 * the device state and moves phase_ on by the action's type. Each phase is stored before its event
 * is raised, because handlers may call Disable, which overwrites it.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputNames.h"

namespace engine {

namespace {

// The result indexes Source::parts, and ComputeValue relies on this order: 0 up, 1 down, 2 left, 3
// right. Other names give -1 and the part is skipped.
int DirectionOf(const std::string& partName) {
    static constexpr std::array<std::string_view, 4> Directions = {"up", "down", "left", "right"};
    for (std::size_t i = 0; i < Directions.size(); ++i) {
        if (SameIgnoringCase(partName, Directions[i])) return static_cast<int>(i);
    }
    return -1;
}

// "Hold" or "Hold(duration=0.8)" among comma-separated interactions.
bool FindHold(const std::string& interactions, double& seconds) {
    const std::size_t at = interactions.find("Hold");
    if (at == std::string::npos) return false;
    const std::size_t key = interactions.find("duration=", at);
    const std::size_t close = interactions.find(')', at);
    // A duration counts only before the first closing bracket. "Hold(duration=0.8)" sets 0.8, with
    // 9 being the length of "duration=" and strtod stopping at the bracket; plain "Hold" leaves
    // seconds as it was.
    if (key != std::string::npos && close != std::string::npos && key < close) {
        seconds = std::strtod(interactions.c_str() + key + 9, nullptr);
    }
    return true;
}

float Strength(ControlId c) {
    const Vec2 v = Input::ReadControl(c);
    return std::max(std::abs(v.x), std::abs(v.y));
}

bool Contains(std::span<const ControlId> set, ControlId c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

} // namespace

InputAction::InputAction(InputActionMap& map, Settings settings)
    : map_(&map), settings_(std::move(settings)) {
    // Reads settings_, since the parameter has been moved from. Without a duration holdSeconds_
    // keeps its default of 0.4.
    hold_ = FindHold(settings_.interactions, holdSeconds_);
}

InputAction::~InputAction() {
    Input::Unlisten(this);
}

std::vector<const InputBinding*> InputAction::Bindings() const {
    std::vector<const InputBinding*> out;
    for (const InputBinding& b : map_->Bindings()) {
        if (b.action == settings_.name) out.push_back(&b);
    }
    return out;
}

void InputAction::ResolveBindings() {
    sources_.clear();
    const std::vector<InputBinding>& all = map_->Bindings();
    bool ownComposite = false;
    for (const InputBinding& b : all) {
        // Parts belong to the composite before them by position, not by their action name.
        // ownComposite is true only while the last source added is this action's composite, so
        // sources_.back() is the right one. A composite that is filtered out or owned by another
        // action leaves it false, and its parts are skipped.
        if (b.isPartOfComposite) {
            if (!ownComposite || sources_.empty() || !map_->BindingUsable(b)) continue;
            const int dir = DirectionOf(b.name);
            if (dir < 0) continue;
            for (ControlId c : InputControlPath::Resolve(b.path)) {
                if (map_->ControlUsable(c)) sources_.back().parts[static_cast<std::size_t>(dir)].push_back(c);
            }
            continue;
        }
        ownComposite = false;
        if (b.action != settings_.name || !map_->BindingUsable(b)) continue;
        if (b.isComposite) {
            ownComposite = true;
            sources_.emplace_back().composite = true;
            if (FindHold(b.interactions, holdSeconds_)) hold_ = true;
            continue;
        }
        Source s;
        for (ControlId c : InputControlPath::Resolve(b.path)) {
            if (map_->ControlUsable(c)) s.controls.push_back(c);
        }
        if (FindHold(b.interactions, holdSeconds_)) hold_ = true;
        if (!s.controls.empty()) sources_.push_back(std::move(s));
    }
}

// A control already held raises nothing here; the action reacts to the next change.
void InputAction::Enable() {
    if (Enabled()) return;
    ResolveBindings();
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    Input::Listen(this);
}

void InputAction::Disable() {
    if (!Enabled()) return;
    // Unlisten and the phase change come before the event, so the canceled handler finds the
    // action already disabled; inProgress has to be taken before the old phase is lost. value_ is
    // cleared last so that the handler still gets the final value.
    Input::Unlisten(this);
    const bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    phase_ = InputActionPhase::Disabled;
    if (inProgress && settings_.type != InputActionType::PassThrough) {
        InputActionContext ctx{this, InputActionPhase::Canceled, value_, 0.0};
        canceled.Raise(ctx);
    }
    value_ = {};
}

bool InputAction::Uses(std::span<const ControlId> changed) const {
    for (const Source& s : sources_) {
        for (ControlId c : s.controls) {
            if (Contains(changed, c)) return true;
        }
        for (const auto& part : s.parts) {
            for (ControlId c : part) {
                if (Contains(changed, c)) return true;
            }
        }
    }
    return false;
}

Vec2 InputAction::ComputeValue(std::span<const ControlId> changed) const {
    // A position has no rest value: the one that moved is the value.
    for (const Source& s : sources_) {
        for (ControlId c : s.controls) {
            if (InputControlPath::KindOf(c) == ControlKind::Position && Contains(changed, c)) {
                return Input::ReadControl(c);
            }
        }
    }
    // Otherwise the strongest control wins, as when a stick and a key both push.
    Vec2 best;
    float bestStrength = 0.0f;
    for (const Source& s : sources_) {
        Vec2 v;
        if (s.composite) {
            auto strongest = [](const std::vector<ControlId>& cs) {
                float m = 0.0f;
                for (ControlId c : cs)
                    m = std::max(m, Strength(c));
                return m;
            };
            // Opposite directions cancel out. Up and right held give (1, 1), length about 1.41,
            // scaled to about (0.71, 0.71), so a diagonal is no stronger than a single direction.
            v = Vec2(strongest(s.parts[3]) - strongest(s.parts[2]),
                     strongest(s.parts[0]) - strongest(s.parts[1]));
            const float len = v.Magnitude();
            if (len > 1.0f) v = v / len;
        } else {
            for (ControlId c : s.controls) {
                if (Strength(c) > std::max(std::abs(v.x), std::abs(v.y))) v = Input::ReadControl(c);
            }
        }
        const float strength = v.SqrMagnitude();
        // Strictly greater, so on a tie the earlier binding stays.
        if (strength > bestStrength) {
            bestStrength = strength;
            best = v;
        }
    }
    return best;
}

void InputAction::Raise(const Event<const InputActionContext&>& event, InputActionPhase phase, double time) {
    InputActionContext ctx{this, phase, value_, time};
    event.Raise(ctx);
}

void InputAction::OnControlsChanged(std::span<const ControlId> changed, double time) {
    if (!Enabled() || !Uses(changed)) return;
    bool hasPosition = false;
    for (ControlId c : changed)
        hasPosition = hasPosition || InputControlPath::KindOf(c) == ControlKind::Position;
    value_ = ComputeValue(changed);
    // A touch at (0, 0) is still a report, so a changed position counts even when the value is
    // zero. A Button needs a non-zero value.
    const bool actuated =
        value_.SqrMagnitude() > 0.0f || (hasPosition && settings_.type != InputActionType::Button);
    const bool active = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;

    // A handler may disable the action; each step checks it is still live.
    switch (settings_.type) {
    case InputActionType::PassThrough:
        phase_ = InputActionPhase::Performed;
        Raise(performed, InputActionPhase::Performed, time);
        break;
    case InputActionType::Value:
        if (actuated) {
            if (!active) {
                phase_ = InputActionPhase::Started;
                Raise(started, InputActionPhase::Started, time);
                // A started handler that disables the action leaves the phase Disabled, and
                // performed must not follow.
                if (phase_ != InputActionPhase::Started) return;
            }
            phase_ = InputActionPhase::Performed;
            Raise(performed, InputActionPhase::Performed, time);
        } else if (active) {
            phase_ = InputActionPhase::Waiting;
            Raise(canceled, InputActionPhase::Canceled, time);
        }
        break;
    case InputActionType::Button:
        if (actuated && !active) {
            // With a hold the action stays in Started until OnTick finds the time reached.
            // Releasing earlier raises canceled without performed, and further changes while it is
            // held raise nothing.
            pressTime_ = time;
            phase_ = InputActionPhase::Started;
            Raise(started, InputActionPhase::Started, time);
            if (!hold_ && phase_ == InputActionPhase::Started) {
                phase_ = InputActionPhase::Performed;
                Raise(performed, InputActionPhase::Performed, time);
            }
        } else if (!actuated && active) {
            phase_ = InputActionPhase::Waiting;
            Raise(canceled, InputActionPhase::Canceled, time);
        }
        break;
    }
}

void InputAction::OnTick(double time) {
    // Pressed at 1.0 with a hold of 0.4, the action performs on the first tick from about 1.4 on.
    // Moving to Performed keeps later ticks from raising it again.
    if (hold_ && phase_ == InputActionPhase::Started && time - pressTime_ >= holdSeconds_) {
        phase_ = InputActionPhase::Performed;
        Raise(performed, InputActionPhase::Performed, time);
    }
}

} // namespace engine
