/*
 * Lookups go through the components in the order they were added and use dynamic_cast, so asking
 * for a base class also finds derived ones. An object owns its components, while parent and child
 * pointers are plain links to objects that the World owns. AddComponent passes through Attach,
 * which links the component to its object and registers it with the World; its first hooks may run
 * during that call.
 */
#pragma once
// An object of a scene: name, tag, layer, active flag, place in the hierarchy, position and scale,
// and the components it owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"

namespace engine {

class Component;
class World;

class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Keeps the local position: interface elements keep their layout values when moved.
    void SetParent(SceneObject* parent);
    const std::vector<SceneObject*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // -1 is out of range for SetSiblingIndex, which then appends.
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    SceneObject* Root();
    bool IsDescendantOf(const SceneObject* ancestor) const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 LossyScale() const;

    World& GetWorld() const { return *world_; }
    int SceneId() const { return sceneId_; }

    // Outside a batch, on an active object of a scene that is not staged, OnCreate has run before
    // this returns, so fields set on the result come too late for that hook.
    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetOrAddComponent();
    // This object first, then its descendants depth-first in hierarchy order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    // World creates objects and writes the flags, scene id and child lists directly, without the
    // checks in the setters.
    friend class World;
    friend class Component;
    SceneObject(World& world, std::string name, int sceneId);
    Component* Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // This object's own flag only; it can be true while an inactive ancestor keeps the object
    // inactive.
    bool activeSelf_ = true;
    // Set when destruction is requested. The object stays in memory until World::FlushDestroyed
    // has run its hooks.
    bool destroyRequested_ = false;
    int sceneId_ = 0;
    // Not owning. FlushDestroyed takes a destroyed child out of the list of a surviving parent.
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_;
    // Starts at one because scales are multiplied down the tree.
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::vector<std::unique_ptr<Component>> components_;
};

// -- templates ---------------------------------------------------------------------------------

template <class T, class... A> T* SceneObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    // Taken before the move, and keeps the type T where Attach would return a Component*.
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        // Destroyed components remain in the list until the next flush, so lookups have to skip
        // them.
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* SceneObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // The recursion repeats this test on each descendant, so an inactive child hides its whole
    // subtree. With includeInactive, only what is destroyed is left out.
    if (!includeInactive && !ActiveInHierarchy()) return;
    if (destroyRequested_) return;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (SceneObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // The single-result caller starts with an empty list, so an entry here means this child's
        // subtree held the match and its siblings need no search.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    // Starts with this object itself, and pays no heed to whether the objects on the way are
    // active.
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Defined here because the body needs the complete SceneObject type.
template <class T> T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
