#pragma once
// One binding of an action: a control path (or a composite and its parts) and the control schemes it
// belongs to. Also used as a mask: the fields a mask leaves empty match anything.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string interactions;
    std::string processors;
    std::string groups; // ';' separated; an empty entry belongs to no scheme
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // The non-empty entries of groups.
    std::vector<std::string> GroupList() const;
    bool InGroup(std::string_view group) const;
    // A mask keeps a binding that has no group at all, or that shares one of the mask's groups.
    bool PassesGroupMask(const InputBinding& mask) const;
    // Every field the mask sets (name, id, path, groups, action) matches.
    bool Matches(const InputBinding& mask) const;

    static InputBinding MaskByGroup(std::string group);
};

} // namespace engine
