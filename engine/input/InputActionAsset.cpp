/*
 * Builds an asset of action maps, bindings and control schemes from JSON, then answers lookups and
 * applies filters and enabling across its maps. FromJson drives a Reader that walks the parsed
 * tree from the root into the maps, then into the control schemes, adding each item once its own
 * fields have passed. Within a map the actions come before the bindings, because a binding must
 * name an action already there. The first fault is kept in a Problem and travels up as false
 * returns, so a half-filled asset is dropped. At run time the asset owns the maps, and a changed
 * filter is stored before the maps are told to refresh.
 */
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

// The first fault found, as "where: what"; the reading stops there.
class Problem {
public:
    // The text doubles as the flag, so a fault reported without a place needs a non-empty
    // description to count as found.
    bool Found() const { return !what_.empty(); }
    const std::string& What() const { return what_; }
    // Always false, so a check can end with `return Fail(...)`.
    bool Fail(const std::string& where, const std::string& what) {
        // The first fault wins and later calls leave it alone. Fail("map 1", "is not an object")
        // stores "map 1: is not an object"; with an empty place only the description is stored.
        if (what_.empty()) what_ = where.empty() ? what : where + ": " + what;
        return false;
    }

private:
    std::string what_;
};

// Adds the quotes only; quotes inside the text are not escaped, which is enough for a message
// meant for people.
std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// "Name" or "Name(key=value,...)", separated by ',' or ';'.
std::string ModifierListFault(const std::string& text) {
    // Returns an empty string for a good list, otherwise the end of a sentence that
    // CheckModifierList puts after the quoted text. In "Hold(duration=0.5),Press" the name stops
    // at index 4, the ')' is at 17, the comma at 18, and the next round starts at 19. An empty
    // text never enters the loop and is a valid, empty list.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t nameStart = i;
        // The cast is needed because isalnum is undefined for negative values, which bytes outside
        // ASCII can have where char is signed.
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        // No progress means an empty name, as in ",A" or "A,,B". Spaces are not skipped, so "A, B"
        // stops here as well.
        if (i == nameStart) return "is not a list of names";
        if (i < text.size() && text[i] == '(') {
            // The first ')' ends the arguments and what lies between is not examined. "A(b(c))"
            // therefore fails one step later, where the second ')' stands in the place of a
            // separator.
            const std::size_t close = text.find(')', i);
            if (close == std::string::npos) return "has an unclosed '('";
            i = close + 1;
        }
        if (i < text.size()) {
            if (text[i] != ',' && text[i] != ';') return "is not a list of names";
            ++i;
            // Without this test the loop would simply end after "A," and accept it.
            if (i == text.size()) return "ends with a separator";
        }
    }
    return {};
}

// Drops any arguments: "2DVector(mode=1)" gives "2DVector". With no '(' find returns npos and the
// whole text is kept.
std::string CompositeType(const std::string& path) {
    return path.substr(0, path.find('('));
}

bool KnownComposite(const std::string& type) {
    return SameIgnoringCase(type, "Dpad") || SameIgnoringCase(type, "2DVector");
}

// The same four part names serve both composite types, in any letter case.
bool KnownPart(const std::string& name) {
    return SameIgnoringCase(name, "up") || SameIgnoringCase(name, "down") || SameIgnoringCase(name, "left") ||
           SameIgnoringCase(name, "right");
}

// Each step returns false once a fault is found; the fault says where and why.
class Reader {
public:
    // Returns null exactly when a fault was recorded, which FromJson relies on. A Reader is meant
    // for one text, since neither the fault nor the set of used ids is cleared between calls.
    std::unique_ptr<InputActionAsset> Read(std::string_view text) {
        // The depth is measured on the raw text, so one that nests too deeply never reaches the
        // parser.
        if (!JsonDepthWithin(text, MaxRecordJsonDepth)) {
            problem_.Fail("", "the text nests deeper than " + std::to_string(MaxRecordJsonDepth) + " levels");
            return nullptr;
        }
        // The last argument turns exceptions off; bad syntax comes back as a discarded value
        // instead, tested right below.
        const Json root = Json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            problem_.Fail("", "the text is not valid JSON");
            return nullptr;
        }
        const std::string top = "the top level";
        if (!RequireObject(root, top)) return nullptr;
        const Json* version = nullptr;
        // The version may be absent, which leaves the pointer null and skips the test for 1.
        // Written as 1.0 it is a floating-point number and is refused as the wrong type.
        if (!Field(root, "version", Json::value_t::number_integer, false, top, version)) return nullptr;
        if (version && version->get<long long>() != 1) {
            problem_.Fail(top, "\"version\" must be 1");
            return nullptr;
        }
        std::string name;
        if (!Text(root, "name", top, false, name)) return nullptr;
        auto asset = std::make_unique<InputActionAsset>(name);
        const Json* maps = nullptr;
        const Json* schemes = nullptr;
        // The key must be present, but an empty array is accepted and gives an asset without maps.
        if (!List(root, "maps", top, true, maps)) return nullptr;
        for (std::size_t m = 0; m < maps->size(); ++m)
            if (!ReadMap(*asset, (*maps)[m], m)) return nullptr;
        if (!List(root, "controlSchemes", top, false, schemes)) return nullptr;
        for (std::size_t i = 0; i < schemes->size(); ++i)
            if (!ReadScheme(*asset, (*schemes)[i], i)) return nullptr;
        return asset;
    }
    const Problem& Fault() const { return problem_; }

private:
    bool Fail(const std::string& where, const std::string& what) { return problem_.Fail(where, what); }

    // out: the value, or null when it is absent and not required.
    bool Field(const Json& obj, const char* key, Json::value_t type, bool required, const std::string& where,
               const Json*& out) {
        // Null with a true return is how an optional, absent field is told from a present one. A
        // JSON null counts as present and fails the type test.
        out = nullptr;
        const auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(where, std::string("\"") + key + "\" is missing");
        // The parser stores non-negative integers as number_unsigned, so comparing the type for
        // equality with number_integer would refuse "version": 1. is_number_integer accepts both
        // kinds.
        const bool ok = type == Json::value_t::number_integer ? it->is_number_integer() : it->type() == type;
        if (!ok) return Fail(where, std::string("\"") + key + "\" has the wrong type");
        // Points into the parsed tree, so it is good only while root in Read is alive.
        out = &*it;
        return true;
    }

    // An absent optional field and an empty string both end up as "". Callers that need content
    // test for empty themselves, even after asking for a required field.
    bool Text(const Json& obj, const char* key, const std::string& where, bool required, std::string& out) {
        const Json* v = nullptr;
        if (!Field(obj, key, Json::value_t::string, required, where, v)) return false;
        out = v ? v->get<std::string>() : std::string();
        return true;
    }

    // An absent flag reads as false; a number or a string in its place is a fault.
    bool Flag(const Json& obj, const char* key, const std::string& where, bool& out) {
        const Json* v = nullptr;
        if (!Field(obj, key, Json::value_t::boolean, false, where, v)) return false;
        out = v && v->get<bool>();
        return true;
    }

    // out: the list, or an empty one when it is absent and not required.
    bool List(const Json& obj, const char* key, const std::string& where, bool required, const Json*& out) {
        // One static array stands in for absent lists, so callers can loop without a null test and
        // the pointer stays valid after the return.
        static const Json empty = Json::array();
        if (!Field(obj, key, Json::value_t::array, required, where, out)) return false;
        if (!out) out = &empty;
        return true;
    }

    bool RequireObject(const Json& j, const std::string& where) {
        return j.is_object() || Fail(where, "is not an object");
    }

    // The parameter what is the field's name, so the message reads: processors "A," ends with a
    // separator.
    bool CheckModifierList(const std::string& text, const char* what, const std::string& where) {
        const std::string fault = ModifierListFault(text);
        return fault.empty() || Fail(where, std::string(what) + " " + Quoted(text) + " " + fault);
    }

    // Only the success of the parse matters here: the parsed form is dropped and the binding or
    // device keeps its text.
    bool CheckPath(const std::string& path, const std::string& at) {
        const auto parsed = InputControlPath::Parse(path);
        return parsed || Fail(at, "path " + Quoted(path) + " is not a control path: " + parsed.Error());
    }

    // The set is shared by maps, actions and bindings, so an id must be unique across the whole
    // text, not just among its own kind. Ids are lower-cased first, so "AB1" clashes with "ab1".
    // Empty ids are not recorded, so many items may leave theirs out.
    bool UseId(const std::string& id, const std::string& where) {
        return id.empty() || ids_.insert(Lower(id)).second ||
               Fail(where, "id " + Quoted(id) + " is used twice");
    }

    bool ReadMap(InputActionAsset& asset, const Json& jm, std::size_t index) {
        // Until the name is known, faults give the position counted from 1; afterwards they give
        // the name.
        std::string where = "map " + std::to_string(index + 1);
        std::string name, id;
        if (!RequireObject(jm, where) || !Text(jm, "name", where, true, name)) return false;
        if (name.empty()) return Fail(where, "\"name\" is empty");
        where = "map " + Quoted(name);
        // Has to run before AddActionMap, or the map would find itself. The lookup compares ids
        // too, so a name equal to an earlier map's id is also refused.
        if (asset.FindActionMap(name)) return Fail(where, "the name is used twice");
        if (!Text(jm, "id", where, false, id) || !UseId(id, where)) return false;
        // The reference stays valid while more maps are added, because maps_ holds pointers and
        // only those move when it grows.
        InputActionMap& map = asset.AddActionMap(name, id);

        const Json* actions = nullptr;
        if (!List(jm, "actions", where, false, actions)) return false;
        for (std::size_t a = 0; a < actions->size(); ++a)
            if (!ReadAction(map, (*actions)[a], where + ", action " + std::to_string(a + 1))) return false;

        const Json* bindings = nullptr;
        if (!List(jm, "bindings", where, false, bindings)) return false;
        std::string compositeAction; // the action of the composite the following parts belong to
        // List order matters here: a part belongs to the composite before it. After a "Dpad"
        // composite for "Move", parts for "Move" pass until a plain binding clears
        // compositeAction; a part after that is a fault.
        for (std::size_t b = 0; b < bindings->size(); ++b) {
            const std::string at = where + ", binding " + std::to_string(b + 1);
            InputBinding binding;
            if (!RequireObject((*bindings)[b], at) || !ReadBinding((*bindings)[b], at, binding)) return false;
            // Tested for plain bindings, composites and parts alike, ahead of the rules that
            // differ between them.
            if (!map.FindAction(binding.action))
                return Fail(at, "action " + Quoted(binding.action) + " is not in the map");
            if (binding.isComposite) {
                // A composite's path holds its type rather than a control path, so it is checked
                // against the known types and not with CheckPath.
                if (!KnownComposite(CompositeType(binding.path)))
                    return Fail(at, "composite " + Quoted(binding.path) + " is unknown");
                compositeAction = binding.action;
            } else if (binding.isPartOfComposite) {
                if (compositeAction.empty())
                    return Fail(at, "part " + Quoted(binding.name) + " follows no composite");
                if (!SameIgnoringCase(compositeAction, binding.action))
                    return Fail(at,
                                "part " + Quoted(binding.name) + " names another action than its composite");
                if (!KnownPart(binding.name))
                    return Fail(at, "part " + Quoted(binding.name) + " is not up, down, left or right");
                if (!CheckPath(binding.path, at)) return false;
            } else {
                compositeAction.clear();
                if (!CheckPath(binding.path, at)) return false;
            }
            // The binding is moved from here, so nothing after this may read it.
            map.AddBinding(std::move(binding));
        }
        return true;
    }

    bool ReadAction(InputActionMap& map, const Json& ja, const std::string& at) {
        InputAction::Settings s;
        if (!RequireObject(ja, at) || !Text(ja, "name", at, true, s.name)) return false;
        if (s.name.empty()) return Fail(at, "\"name\" is empty");
        // Needs the name, hence the separate positional text for the faults above.
        const std::string where = "map " + Quoted(map.Name()) + ", action " + Quoted(s.name);
        if (map.FindAction(s.name)) return Fail(where, "the name is used twice");
        std::string type;
        if (!Text(ja, "type", where, true, type)) return false;
        // The type is compared exactly, unlike names: "button" is refused.
        if (type == "Value")
            s.type = InputActionType::Value;
        else if (type == "Button")
            s.type = InputActionType::Button;
        else if (type == "PassThrough")
            s.type = InputActionType::PassThrough;
        else
            return Fail(where, "type " + Quoted(type) + " is not \"Value\", \"Button\" or \"PassThrough\"");
        // The chain stops at the first failure, so the fault names the first bad field. The
        // modifier checks must follow the reads that fill the strings they test.
        const bool ok = Text(ja, "id", where, false, s.id) && UseId(s.id, where) &&
                        Text(ja, "expectedControlType", where, false, s.expectedControlType) &&
                        Text(ja, "processors", where, false, s.processors) &&
                        Text(ja, "interactions", where, false, s.interactions) &&
                        CheckModifierList(s.processors, "processors", where) &&
                        CheckModifierList(s.interactions, "interactions", where) &&
                        Flag(ja, "initialStateCheck", where, s.initialStateCheck);
        if (!ok) return false;
        map.AddAction(std::move(s));
        return true;
    }

    // Checks what one binding object can show by itself; whatever depends on the map or on earlier
    // bindings is left to ReadMap. An empty path gets through here and is refused there, by the
    // composite or the path check.
    bool ReadBinding(const Json& jb, const std::string& at, InputBinding& b) {
        const bool ok =
            Text(jb, "name", at, false, b.name) && Text(jb, "id", at, false, b.id) && UseId(b.id, at) &&
            Text(jb, "path", at, true, b.path) && Text(jb, "interactions", at, false, b.interactions) &&
            Text(jb, "processors", at, false, b.processors) &&
            CheckModifierList(b.interactions, "interactions", at) &&
            CheckModifierList(b.processors, "processors", at) && Text(jb, "groups", at, false, b.groups) &&
            Text(jb, "action", at, true, b.action) && Flag(jb, "isComposite", at, b.isComposite) &&
            Flag(jb, "isPartOfComposite", at, b.isPartOfComposite);
        if (!ok) return false;
        // ReadMap asks for isComposite first, so without this a binding with both flags would be
        // taken as a composite and its part rules skipped.
        if (b.isComposite && b.isPartOfComposite)
            return Fail(at, "a binding cannot be a composite and a part at once");
        return true;
    }

    bool ReadScheme(InputActionAsset& asset, const Json& js, std::size_t index) {
        std::string where = "control scheme " + std::to_string(index + 1);
        InputControlScheme scheme;
        if (!RequireObject(js, where) || !Text(js, "name", where, true, scheme.name)) return false;
        if (scheme.name.empty()) return Fail(where, "\"name\" is empty");
        where = "control scheme " + Quoted(scheme.name);
        if (asset.FindControlSchemeIndex(scheme.name) >= 0) return Fail(where, "the name is used twice");
        if (!Text(js, "bindingGroup", where, false, scheme.bindingGroup)) return false;
        // An absent or empty group falls back to the scheme's own name: a scheme "Touch" without
        // one gets the group "Touch".
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        const Json* devices = nullptr;
        if (!List(js, "devices", where, false, devices)) return false;
        for (std::size_t d = 0; d < devices->size(); ++d) {
            const std::string at = where + ", device " + std::to_string(d + 1);
            const Json& jd = (*devices)[d];
            InputControlScheme::Device device;
            // The object test leads, so a device that is a number is reported as not an object
            // instead of as lacking its devicePath.
            const bool ok = RequireObject(jd, at) && Text(jd, "devicePath", at, true, device.devicePath) &&
                            Flag(jd, "isOptional", at, device.isOptional) &&
                            Flag(jd, "isOR", at, device.isOR) && CheckPath(device.devicePath, at);
            if (!ok) return false;
            scheme.devices.push_back(std::move(device));
        }
        // Reached only when all devices have passed, so the asset never receives a scheme with
        // part of its list.
        asset.AddControlScheme(std::move(scheme));
        return true;
    }

    Problem problem_;
    std::set<std::string> ids_;
};

} // namespace

Result<std::unique_ptr<InputActionAsset>> InputActionAsset::FromJson(std::string_view text) {
    Reader reader;
    // The reader reports through its Problem, not through exceptions of its own; the same line is
    // then logged and returned, for example "Input actions: the text is not valid JSON".
    std::unique_ptr<InputActionAsset> asset = reader.Read(text);
    if (reader.Fault().Found()) {
        const std::string line = "Input actions: " + reader.Fault().What();
        Log::Error(line);
        return Fail(line);
    }
    return asset;
}

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

// Each map receives this asset's address, so the asset must stay where it is while its maps live.
// Duplicate names are not tested here; with two alike, FindActionMap returns the first.
InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this));
    return *maps_.back();
}

// The name is compared with the text as given, the id with the braces removed. Maps without an id
// are left out of the id comparison, or an empty search text would match them. The returned map
// stays owned by the asset.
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
    // Splits at the first slash: "Player/Move" looks for "Move" in the map "Player". A text with a
    // slash is never tried as a bare name, so a wrong map is a miss even if another map has the
    // action.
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
    // Counts on across maps in the order Bindings() uses; the two must stay in step. If the first
    // map has 3 bindings and the second one of the next map matches, the result is 4.
    int index = 0;
    for (const auto& m : maps_) {
        for (const InputBinding& b : m->Bindings()) {
            if (b.Matches(mask)) {
                // Looked up in the binding's own map, since another map may have an action of the
                // same name.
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

// Compares addresses, not names, so an equally named action of another asset is not contained.
// Null gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
    if (!action) return false;
    for (const auto& m : maps_) {
        for (const auto& a : m->Actions()) {
            if (a.get() == action) return true;
        }
    }
    return false;
}

// Returns copies; changing them does not affect the maps.
std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_)
        out.insert(out.end(), m->Bindings().begin(), m->Bindings().end());
    return out;
}

// The pointers remain owned by the maps and must not outlive the asset.
std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_) {
        for (const auto& a : m->Actions())
            out.push_back(a.get());
    }
    return out;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    // Stored before the refresh, because the maps consult the asset's filters to decide which
    // bindings take part.
    bindingMask_ = std::move(mask);
    for (const auto& m : maps_)
        m->RefreshBindings();
}

void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
    // The new list replaces the old one whole, and as with the mask it must be in place before the
    // maps refresh.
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
    // Without this an asset with no maps would pass the loop untouched and report itself enabled.
    if (maps_.empty()) return false;
    for (const auto& m : maps_) {
        // One disabled map is enough for false, so false does not mean that all maps are off.
        if (!m->Enabled()) return false;
    }
    return true;
}

} // namespace engine
