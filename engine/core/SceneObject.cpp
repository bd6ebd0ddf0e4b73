/*
 * Keeps the object tree consistent and works out what depends on it. Effective activity, position
 * and scale are computed by walking up the parents instead of being cached. SetActive and
 * SetParent therefore compare the state before and after a change and ask the world to wake or
 * deactivate the subtree only when the effective state differs.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/ProgrammerError.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name, int sceneId)
    : world_(&world), name_(std::move(name)), sceneId_(sceneId) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyRequested_) return;
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes; the subtree wakes later, when the parent
    // does.
    if (!parentActive) return;
    if (active) {
        world_->WakeSubtree(this);
    } else {
        world_->DeactivateSubtree(this);
    }
}

void SceneObject::SetParent(SceneObject* parent) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which the parent
    // walks would never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    const bool wasActive = ActiveInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        sceneId_ = parent_->sceneId_;
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) world_->DeactivateSubtree(this);
    if (!wasActive && nowActive) world_->WakeSubtree(this);
}

int SceneObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts the siblings without this object: in A, B, C, moving A to 1 gives B, A, C.
    // A negative index, or one past the end, appends.
    std::erase(siblings, this);
    if (index < 0 || index >= static_cast<int>(siblings.size())) {
        siblings.push_back(this);
    } else {
        siblings.insert(siblings.begin() + index, this);
    }
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    }
    return s;
}

Vec3 SceneObject::Position() const {
    if (!parent_) return localPosition_;
    // A parent at x 100 with scale 2 and a local x of 10 give 120.
    const Vec3 base = parent_->Position();
    const Vec3 s = parent_->LossyScale();
    return {base.x + localPosition_.x * s.x, base.y + localPosition_.y * s.y,
            base.z + localPosition_.z * s.z};
}

void SceneObject::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 base = parent_->Position();
    const Vec3 s = parent_->LossyScale();
    // Inverts Position: world x 120 under that parent stores 10. An axis scaled to zero has no
    // inverse, so 0 is stored instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localPosition_ = {div(p.x - base.x, s.x), div(p.y - base.y, s.y), div(p.z - base.z, s.z)};
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Must be set before Register, which reads the owner to decide whether to wake the component.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (destroyRequested_) {
        ProgrammerError("a " + TypeName(typeid(*raw)) + " was added to the destroyed object '" + name_ + "'");
        // Where the program goes on, the component goes with its object and never wakes; the caller may
        // still set its fields until the end of the frame.
        world_->Destroy(raw);
        return raw;
    }
    world_->Register(raw);
    return raw;
}

} // namespace engine
