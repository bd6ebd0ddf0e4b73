#pragma once
// Opacity, interactivity and hit-testing for a whole subtree. Nested groups multiply opacity and AND
// the flags, up to the first group that ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined state of every group on the object and above it.
    static GroupState StateAt(const SceneObject& object);
    // Combines this group into the state inherited from above.
    GroupState Apply(GroupState inherited) const;
};

} // namespace engine
