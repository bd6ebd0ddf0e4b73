/*
 * Splits the group text of a binding and compares bindings with masks. Both mask tests rest on
 * GroupList and InGroup, but treat bindings without groups differently.
 */
#include "engine/input/InputBinding.h"

#include <algorithm>

#include "engine/input/InputNames.h"

namespace engine {

std::vector<std::string> InputBinding::GroupList() const {
    std::vector<std::string> out;
    std::size_t start = 0;
    // For "A;;B" the starts are 0, 2, 3 and 5, giving "A", a skipped empty entry, "B" and the end.
    while (start <= groups.size()) {
        std::size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        if (end > start) out.push_back(groups.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool InputBinding::InGroup(std::string_view group) const {
    if (group.empty()) return false;
    for (const std::string& g : GroupList()) {
        if (SameIgnoringCase(g, group)) return true;
    }
    return false;
}

bool InputBinding::PassesGroupMask(const InputBinding& mask) const {
    const std::vector<std::string> wanted = mask.GroupList();
    // A mask without groups filters nothing, and a binding without groups passes every mask.
    if (wanted.empty() || GroupList().empty()) return true;
    return std::any_of(wanted.begin(), wanted.end(), [this](const std::string& g) { return InGroup(g); });
}

bool InputBinding::Matches(const InputBinding& mask) const {
    if (!mask.name.empty() && !SameIgnoringCase(mask.name, name)) return false;
    if (!mask.id.empty() && !SameIgnoringCase(mask.id, id)) return false;
    if (!mask.path.empty() && !SameIgnoringCase(mask.path, path)) return false;
    if (!mask.action.empty() && !SameIgnoringCase(mask.action, action)) return false;
    // Unlike in PassesGroupMask, a binding without groups fails here once the mask sets some.
    // Sharing one group is enough.
    if (!mask.groups.empty()) {
        const std::vector<std::string> wanted = mask.GroupList();
        if (!std::any_of(wanted.begin(), wanted.end(), [this](const std::string& g) { return InGroup(g); })) {
            return false;
        }
    }
    return true;
}

InputBinding InputBinding::MaskByGroup(std::string group) {
    InputBinding mask;
    mask.groups = std::move(group);
    return mask;
}

} // namespace engine
