#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <set>
#include <stdexcept>

#include "engine/data/JsonDepth.h"
#include "engine/input/InputNames.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct BadAsset {
    std::string what;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadAsset{where.empty() ? what : where + ": " + what};
}

const Json* Field(const Json& obj, const char* key, Json::value_t type, bool required,
                  const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(where, std::string("\"") + key + "\" is missing");
        return nullptr;
    }
    const bool ok = type == Json::value_t::number_integer ? it->is_number_integer() : it->type() == type;
    if (!ok) Fail(where, std::string("\"") + key + "\" has the wrong type");
    return &*it;
}

std::string Text(const Json& obj, const char* key, const std::string& where, bool required = false) {
    const Json* v = Field(obj, key, Json::value_t::string, required, where);
    return v ? v->get<std::string>() : std::string();
}

bool Flag(const Json& obj, const char* key, const std::string& where) {
    const Json* v = Field(obj, key, Json::value_t::boolean, false, where);
    return v && v->get<bool>();
}

const Json& List(const Json& obj, const char* key, const std::string& where, bool required) {
    static const Json empty = Json::array();
    const Json* v = Field(obj, key, Json::value_t::array, required, where);
    return v ? *v : empty;
}

void RequireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "is not an object");
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// "Name" or "Name(key=value,...)", separated by ',' or ';'.
void CheckModifierList(const std::string& text, const char* what, const std::string& where) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t nameStart = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        if (i == nameStart) Fail(where, std::string(what) + " " + Quoted(text) + " is not a list of names");
        if (i < text.size() && text[i] == '(') {
            const std::size_t close = text.find(')', i);
            if (close == std::string::npos)
                Fail(where, std::string(what) + " " + Quoted(text) + " has an unclosed '('");
            i = close + 1;
        }
        if (i < text.size()) {
            if (text[i] != ',' && text[i] != ';')
                Fail(where, std::string(what) + " " + Quoted(text) + " is not a list of names");
            ++i;
            if (i == text.size())
                Fail(where, std::string(what) + " " + Quoted(text) + " ends with a separator");
        }
    }
}

std::string CompositeType(const std::string& path) {
    return path.substr(0, path.find('('));
}

bool KnownComposite(const std::string& type) {
    return SameIgnoringCase(type, "Dpad") || SameIgnoringCase(type, "2DVector");
}

bool KnownPart(const std::string& name) {
    return SameIgnoringCase(name, "up") || SameIgnoringCase(name, "down") || SameIgnoringCase(name, "left") ||
           SameIgnoringCase(name, "right");
}

class Builder {
public:
    std::unique_ptr<InputActionAsset> Build(std::string_view text) {
        // As every text from outside: no deeper than any asset nests, so no walk below can run out of stack.
        if (!JsonDepthWithin(text, MaxRecordJsonDepth))
            Fail("", "the text nests deeper than " + std::to_string(MaxRecordJsonDepth) + " levels");
        const Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded()) Fail("", "the text is not valid JSON");
        RequireObject(root, "the top level");
        if (const Json* v = Field(root, "version", Json::value_t::number_integer, false, "the top level")) {
            if (v->get<long long>() != 1) Fail("the top level", "\"version\" must be 1");
        }
        auto asset = std::make_unique<InputActionAsset>(Text(root, "name", "the top level"));
        const Json& maps = List(root, "maps", "the top level", true);
        for (std::size_t m = 0; m < maps.size(); ++m)
            ReadMap(*asset, maps[m], m);
        const Json& schemes = List(root, "controlSchemes", "the top level", false);
        for (std::size_t s = 0; s < schemes.size(); ++s)
            ReadScheme(*asset, schemes[s], s);
        return asset;
    }

private:
    void UseId(const std::string& id, const std::string& where) {
        if (id.empty()) return;
        if (!ids_.insert(Lower(id)).second) Fail(where, "id " + Quoted(id) + " is used twice");
    }

    void ReadMap(InputActionAsset& asset, const Json& jm, std::size_t index) {
        std::string where = "map " + std::to_string(index + 1);
        RequireObject(jm, where);
        const std::string name = Text(jm, "name", where, true);
        if (name.empty()) Fail(where, "\"name\" is empty");
        where = "map " + Quoted(name);
        if (asset.FindActionMap(name)) Fail(where, "the name is used twice");
        const std::string id = Text(jm, "id", where);
        UseId(id, where);
        InputActionMap& map = asset.AddActionMap(name, id);

        const Json& actions = List(jm, "actions", where, false);
        for (std::size_t a = 0; a < actions.size(); ++a)
            ReadAction(map, actions[a], where + ", action " + std::to_string(a + 1));

        const Json& bindings = List(jm, "bindings", where, false);
        std::string compositeAction; // the action of the composite the following parts belong to
        for (std::size_t b = 0; b < bindings.size(); ++b) {
            const std::string at = where + ", binding " + std::to_string(b + 1);
            RequireObject(bindings[b], at);
            InputBinding binding = ReadBinding(bindings[b], at);
            if (!map.FindAction(binding.action))
                Fail(at, "action " + Quoted(binding.action) + " is not in the map");
            if (binding.isComposite) {
                if (!KnownComposite(CompositeType(binding.path)))
                    Fail(at, "composite " + Quoted(binding.path) + " is unknown");
                compositeAction = binding.action;
            } else if (binding.isPartOfComposite) {
                if (compositeAction.empty())
                    Fail(at, "part " + Quoted(binding.name) + " follows no composite");
                if (!SameIgnoringCase(compositeAction, binding.action))
                    Fail(at, "part " + Quoted(binding.name) + " names another action than its composite");
                if (!KnownPart(binding.name))
                    Fail(at, "part " + Quoted(binding.name) + " is not up, down, left or right");
                CheckPath(binding.path, at);
            } else {
                compositeAction.clear();
                CheckPath(binding.path, at);
            }
            map.AddBinding(std::move(binding));
        }
    }

    void ReadAction(InputActionMap& map, const Json& ja, const std::string& at) {
        RequireObject(ja, at);
        InputAction::Settings s;
        s.name = Text(ja, "name", at, true);
        if (s.name.empty()) Fail(at, "\"name\" is empty");
        const std::string where = "map " + Quoted(map.Name()) + ", action " + Quoted(s.name);
        if (map.FindAction(s.name)) Fail(where, "the name is used twice");
        const std::string type = Text(ja, "type", where, true);
        if (type == "Value")
            s.type = InputActionType::Value;
        else if (type == "Button")
            s.type = InputActionType::Button;
        else if (type == "PassThrough")
            s.type = InputActionType::PassThrough;
        else
            Fail(where, "type " + Quoted(type) + " is not \"Value\", \"Button\" or \"PassThrough\"");
        s.id = Text(ja, "id", where);
        UseId(s.id, where);
        s.expectedControlType = Text(ja, "expectedControlType", where);
        s.processors = Text(ja, "processors", where);
        s.interactions = Text(ja, "interactions", where);
        CheckModifierList(s.processors, "processors", where);
        CheckModifierList(s.interactions, "interactions", where);
        s.initialStateCheck = Flag(ja, "initialStateCheck", where);
        map.AddAction(std::move(s));
    }

    InputBinding ReadBinding(const Json& jb, const std::string& at) {
        InputBinding b;
        b.name = Text(jb, "name", at);
        b.id = Text(jb, "id", at);
        UseId(b.id, at);
        b.path = Text(jb, "path", at, true);
        b.interactions = Text(jb, "interactions", at);
        b.processors = Text(jb, "processors", at);
        CheckModifierList(b.interactions, "interactions", at);
        CheckModifierList(b.processors, "processors", at);
        b.groups = Text(jb, "groups", at);
        b.action = Text(jb, "action", at, true);
        b.isComposite = Flag(jb, "isComposite", at);
        b.isPartOfComposite = Flag(jb, "isPartOfComposite", at);
        if (b.isComposite && b.isPartOfComposite)
            Fail(at, "a binding cannot be a composite and a part at once");
        return b;
    }

    static void CheckPath(const std::string& path, const std::string& at) {
        if (const auto parsed = InputControlPath::Parse(path); !parsed)
            Fail(at, "path " + Quoted(path) + " is not a control path: " + parsed.Error());
    }

    void ReadScheme(InputActionAsset& asset, const Json& js, std::size_t index) {
        std::string where = "control scheme " + std::to_string(index + 1);
        RequireObject(js, where);
        InputControlScheme scheme;
        scheme.name = Text(js, "name", where, true);
        if (scheme.name.empty()) Fail(where, "\"name\" is empty");
        where = "control scheme " + Quoted(scheme.name);
        if (asset.FindControlSchemeIndex(scheme.name) >= 0) Fail(where, "the name is used twice");
        scheme.bindingGroup = Text(js, "bindingGroup", where);
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        const Json& devices = List(js, "devices", where, false);
        for (std::size_t d = 0; d < devices.size(); ++d) {
            const std::string at = where + ", device " + std::to_string(d + 1);
            RequireObject(devices[d], at);
            InputControlScheme::Device device;
            device.devicePath = Text(devices[d], "devicePath", at, true);
            device.isOptional = Flag(devices[d], "isOptional", at);
            device.isOR = Flag(devices[d], "isOR", at);
            CheckPath(device.devicePath, at);
            scheme.devices.push_back(std::move(device));
        }
        asset.AddControlScheme(std::move(scheme));
    }

    std::set<std::string> ids_;
};

} // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string* error) {
    try {
        auto asset = Builder().Build(text);
        if (error) error->clear();
        return asset;
    } catch (const BadAsset& bad) {
        const std::string line = "Input actions: " + bad.what;
        Log::Error(line);
        if (error) *error = line;
        return nullptr;
    }
}

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    const std::string_view id = StripBraces(nameOrId);
    for (const auto& m : maps_) {
        if (SameIgnoringCase(m->Name(), nameOrId) || (!m->Id().empty() && SameIgnoringCase(m->Id(), id))) {
            return m.get();
        }
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("No action map \"" + std::string(nameOrId) + "\" in asset \"" + name_ +
                                    "\"");
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    const std::size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) {
            if (InputAction* a = map->FindAction(nameOrId.substr(slash + 1))) return a;
        }
    } else {
        for (const auto& m : maps_) {
            if (InputAction* a = m->FindAction(nameOrId)) return a;
        }
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("No action \"" + std::string(nameOrId) + "\" in asset \"" + name_ + "\"");
    }
    return nullptr;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    int index = 0;
    for (const auto& m : maps_) {
        for (const InputBinding& b : m->Bindings()) {
            if (b.Matches(mask)) {
                action = m->FindAction(b.action);
                return index;
            }
            ++index;
        }
    }
    action = nullptr;
    return -1;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < schemes_.size(); ++i) {
        if (SameIgnoringCase(schemes_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    if (!action) return false;
    for (const auto& m : maps_) {
        for (const auto& a : m->Actions()) {
            if (a.get() == action) return true;
        }
    }
    return false;
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_)
        out.insert(out.end(), m->Bindings().begin(), m->Bindings().end());
    return out;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_) {
        for (const auto& a : m->Actions())
            out.push_back(a.get());
    }
    return out;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    for (const auto& m : maps_)
        m->RefreshBindings();
}

void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
    devices_ = std::move(devices);
    for (const auto& m : maps_)
        m->RefreshBindings();
}

void InputActionAsset::Enable() {
    for (const auto& m : maps_)
        m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_)
        m->Disable();
}

bool InputActionAsset::Enabled() const {
    if (maps_.empty()) return false;
    for (const auto& m : maps_) {
        if (!m->Enabled()) return false;
    }
    return true;
}

} // namespace engine
