#pragma once
// The world: every scene object, the scenes they belong to, and the frame that drives them.
//
// One frame, always in this order:
//   1. platform events -> input state (the platform does this before Step, then systems' OnInput)
//   2. a pending scene switch, then start-up of every component that became active
//   3. frame calls, in creation order (systems' OnBeforeFrame first: interface events)
//   4. routines resume, then due timers, then callbacks posted to the main-thread queue
//   5. after-frame calls   6. render   7. end-of-frame routines   8. destruction
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProgrammerError.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Engine services that hook into the frame (input, interface events, rendering).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput() {}       // after platform events, before start-up
    virtual void OnBeforeFrame() {} // after start-up, before the frame calls
    virtual void OnRender() {}      // after the after-frame calls
    virtual void OnFrameEnd() {}    // after end-of-frame routines, before destruction
};

// A scene load in the background: the scene is built (staged, invisible to the game) and waits at
// 0.9 until activation is allowed; the switch happens at the top of the next frame.
class SceneLoadOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    float Progress() const override { return progress; }
    bool allowSceneActivation = true;
    std::string sceneName;

private:
    friend class World;
    bool done = false;
    float progress = 0.0f;
    int stagedScene = -1;
};

using SceneBuilder = std::function<void(World&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game's static lookups use; the most recently constructed one. Asking with no world
    // alive is a programmer error that stops the program with the caller's place: test HasCurrent().
    static World& Current(SourcePlace where = SourcePlace::current());
    static bool HasCurrent();

    // Objects -----------------------------------------------------------------------------------
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the frame; the object reads as gone at once.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // Keeps a root object alive across scene switches.
    void KeepAlive(SceneObject* object);
    // Builds objects whose components wake (creation, enable) only when the builder returns, so scene
    // code can set every field first. Templates are instantiated this way.
    SceneObject* Instantiate(const std::function<SceneObject*(World&, SceneObject* parent)>& build,
                             SceneObject* parent = nullptr);

    // Lookups (live objects of loaded scenes and kept-alive objects; staged scenes are invisible).
    template <class T> T* FindFirst(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    SceneObject* FindByName(const std::string& name) const;
    std::vector<SceneObject*> Roots() const;

    // Scenes ------------------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Switches at the top of the next frame (or at once before the first frame).
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return activeSceneName_; }

    // Frame ------------------------------------------------------------------------------------
    void Step(float deltaSeconds);
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    void SendPause(bool paused);
    // Quit: every live component hears it while everything still exists; then all is destroyed.
    void SendQuit();
    void DestroyEverything();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t RoutineCount() const { return routines_.size(); }

private:
    friend class Component;
    friend class SceneObject;
    friend struct Routine::Awaiter;
    friend struct Routine::promise_type;

    struct Timer {
        Component* owner;
        std::shared_ptr<LifeToken> life;
        std::string name;
        double due;
        double interval; // < 0: single call
        std::function<void()> fn;
        std::uint64_t seq;
        bool cancelled = false;
    };

    void ForEachSystem(void (FrameSystem::*hook)());
    void Register(Component* c);
    void Wake(Component* c);
    void WakeSubtree(SceneObject* o);
    void DeactivateSubtree(SceneObject* o);
    void CallDisable(Component* c);
    void MarkDestroy(SceneObject* o);
    void FinishDestroy(SceneObject* o);
    void FlushDestroyed();
    bool Visible(const SceneObject* o) const;
    void SwitchTo(int stagedScene, const std::string& name);
    int BuildStaged(const std::string& name);

    RoutineHandle StartRoutineOn(Component* owner, Routine routine);
    void StopRoutineState(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(const Component* owner);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    bool ReadyToResume(const RoutineState& s, bool endOfFrame) const;
    void RunRoutines(bool endOfFrame);
    void RunTimers();
    void ScheduleTimer(Component* owner, const std::string& name, double delay, double interval,
                       std::function<void()> fn);
    void CancelTimers(const Component* owner, const std::string* name);
    bool HasTimer(const Component* owner, const std::string& name) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_; // creation order
    // The components of each type looked up, kept until a component is added or removed: frames look up
    // the same few types every frame and must not cast every component to find them.
    struct TypedList {
        std::uint64_t generation = 0;
        std::vector<std::pair<Component*, void*>> items; // the component and its T*
    };
    template <class T> const std::vector<std::pair<Component*, void*>>& OfType() const;
    std::uint64_t componentsGeneration_ = 1;
    mutable std::unordered_map<std::type_index, TypedList> typed_;
    std::vector<Component*> pendingWake_;
    int batchDepth_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Timer> timers_;
    std::uint64_t timerSeq_ = 0;
    std::vector<FrameSystem*> systems_;
    bool destroyPending_ = false;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string activeSceneName_;
    int activeScene_ = 1; // 0 is the kept-alive scene
    int nextSceneId_ = 2;
    int buildingScene_ = -1; // scene id new objects go to while a builder runs
    std::vector<int> stagedScenes_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    bool quitRequested_ = false;
    bool started_ = false;
};

// -- templates ---------------------------------------------------------------------------------

template <class T> const std::vector<std::pair<Component*, void*>>& World::OfType() const {
    TypedList& list = typed_[std::type_index(typeid(T))];
    if (list.generation != componentsGeneration_) {
        list.items.clear();
        for (Component* c : components_) {
            if (auto* t = dynamic_cast<T*>(c)) list.items.emplace_back(c, t);
        }
        list.generation = componentsGeneration_;
    }
    return list.items;
}

template <class T> T* World::FindFirst(bool includeInactive) const {
    for (const auto& [c, t] : OfType<T>()) {
        if (!c->IsAlive() || !Visible(c->OwnerPtr())) continue;
        if (!includeInactive && !c->OwnerPtr()->ActiveInHierarchy()) continue;
        return static_cast<T*>(t);
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& [c, t] : OfType<T>()) {
        if (!c->IsAlive() || !Visible(c->OwnerPtr())) continue;
        if (!includeInactive && !c->OwnerPtr()->ActiveInHierarchy()) continue;
        out.push_back(static_cast<T*>(t));
    }
    return out;
}

} // namespace engine
