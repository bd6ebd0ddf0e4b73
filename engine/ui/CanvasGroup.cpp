/*
 * Combines the opacity and flags of nested groups into one state for an object. StateAt gathers
 * the groups from the object upward, then runs Apply from the outermost inward.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

GroupState CanvasGroup::Apply(GroupState in) const {
    if (ignoreParentGroups) in = GroupState{};
    in.alpha *= alpha;
    in.interactable = in.interactable && interactable;
    in.blocksRaycasts = in.blocksRaycasts && blocksRaycasts;
    return in;
}

GroupState CanvasGroup::StateAt(const SceneObject& object) {
    // Collect upward until a group cuts inheritance, then apply top-down.
    std::vector<const CanvasGroup*> chain;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group neither contributes nor cuts inheritance.
            if (!g->Enabled()) continue;
            chain.push_back(g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    GroupState s;
    // The outermost goes first because Apply passes its result down: alphas 0.5 and 0.5 end as
    // 0.25.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s = (*it)->Apply(s);
    return s;
}

} // namespace engine
