/*
 * Owns the scene objects and drives them frame by frame. A new component is woken at once, or
 * collected in pendingWake_ while a batch is being built or its scene is staged, and Step then
 * calls its start and frame hooks. Destruction has two stages: marking makes a target read as dead
 * immediately, and FlushDestroyed later runs the hooks and frees the memory. Hooks can create,
 * destroy or deactivate almost anything, so the loops here walk by index or over a copy and test
 * liveness again before each call.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProgrammerError.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
// Worlds can nest: the newest is current, and when it goes the one below becomes current again.
std::vector<World*>& WorldStack() {
    static std::vector<World*> stack;
    return stack;
}
} // namespace

World::World() {
    MainThreadQueue::BindMainToThisThread();
    WorldStack().push_back(this);
    currentWorld = this;
    // The clock is static and shared, so constructing a world starts it again from frame 0.
    Time::now_ = 0.0;
    Time::delta_ = 0.0f;
    Time::frame_ = 0;
}

World::~World() {
    // Runs the destroy hooks while this world is still current and its members are intact; only
    // then are the leftover routines cleared.
    DestroyEverything();
    for (auto& s : routines_) {
        // A coroutine may be destroyed only while suspended, so a running frame is left alone.
        if (s->handle && !s->running) s->handle.destroy();
        s->handle = nullptr;
        s->done = true;
    }
    routines_.clear();
    auto& stack = WorldStack();
    std::erase(stack, this);
    currentWorld = stack.empty() ? nullptr : stack.back();
}

World& World::Current(SourcePlace where) {
    if (!currentWorld) FatalProgrammerError("World::Current() was asked while no world exists", where);
    return *currentWorld;
}
bool World::HasCurrent() {
    return currentWorld != nullptr;
}

// -- objects -------------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    // The later line wins: a parent's scene goes before the scene being built, and that before the
    // active one.
    int scene = activeScene_;
    if (buildingScene_ >= 0) scene = buildingScene_;
    if (parent) scene = parent->sceneId_;
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene)));
    SceneObject* o = objects_.back().get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    return o;
}

void World::Register(Component* c) {
    components_.push_back(c);
    ++componentsGeneration_;
    // Inside a batch the component only queues, so its hooks run after the whole group exists.
    // Outside one, a component on an inactive object stays uncreated until WakeSubtree reaches it.
    if (batchDepth_ > 0) {
        pendingWake_.push_back(c);
    } else if (c->OwnerPtr()->ActiveInHierarchy() && Visible(c->OwnerPtr())) {
        Wake(c);
    }
}

void World::Wake(Component* c) {
    if (c->created_ || !c->IsAlive()) return;
    // Set before the hook, so a nested call during OnCreate returns early instead of creating the
    // component twice.
    c->created_ = true;
    c->OnCreate();
    // OnCreate may have destroyed the component or switched its object off; OnEnable is then
    // skipped.
    if (!c->IsAlive() || !c->OwnerPtr()->ActiveInHierarchy()) return;
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void World::WakeSubtree(SceneObject* o) {
    if (batchDepth_ > 0 || !Visible(o)) return;
    // The size is read again each turn because a hook may add components, and the checks below
    // stop the walk once a hook kills or deactivates the object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (!o->IsAlive() || !o->ActiveInHierarchy()) return;
        Component* c = o->components_[i].get();
        if (!c->IsAlive()) continue;
        if (!c->created_) {
            Wake(c);
        } else if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    // A copy, since hooks may add or move children. The parent_ test below skips a child that has
    // moved elsewhere meanwhile.
    const std::vector<SceneObject*> children = o->children_;
    for (SceneObject* child : children) {
        if (!o->IsAlive() || !o->ActiveInHierarchy()) return;
        if (child->IsAlive() && child->activeSelf_ && child->parent_ == o) WakeSubtree(child);
    }
}

void World::CallDisable(Component* c) {
    // enableCalled_ pairs the hooks: OnDisable runs only after OnEnable was called, and once for
    // each such call.
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::DeactivateSubtree(SceneObject* o) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        StopRoutinesOf(c);
        if (c->IsAlive()) CallDisable(c);
    }
    const std::vector<SceneObject*> children = o->children_;
    for (SceneObject* child : children) {
        if (child->activeSelf_ && child->parent_ == o) DeactivateSubtree(child);
    }
}

void World::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    MarkDestroy(object);
}

// Marks the object, its components and its whole subtree as dead without running hooks or freeing
// anything. Handles read empty from here on, routines stop and timers are cancelled, while raw
// pointers stay valid until FlushDestroyed.
void World::MarkDestroy(SceneObject* o) {
    o->destroyRequested_ = true;
    o->MarkDead();
    for (auto& c : o->components_) {
        if (c->destroyRequested_) continue;
        c->destroyRequested_ = true;
        c->MarkDead();
        StopRoutinesOf(c.get());
        CancelTimers(c.get(), nullptr);
    }
    for (SceneObject* child : o->children_) {
        if (!child->destroyRequested_) MarkDestroy(child);
    }
    destroyPending_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    component->MarkDead();
    StopRoutinesOf(component);
    CancelTimers(component, nullptr);
    destroyPending_ = true;
}

// Calls OnDisable before OnDestroy. Both flags are cleared on the way, so another pass over the
// same object calls nothing again.
void World::FinishDestroy(SceneObject* o) {
    for (auto& c : o->components_) {
        CallDisable(c.get());
        if (c->created_) {
            c->created_ = false; // OnDestroy runs once
            c->OnDestroy();
        }
    }
}

// Repeats the hook pass until no hook asks for more destruction, then frees. If A's OnDestroy
// destroys B, destroyPending_ is set again: the second pass runs B's hooks, skips A's because its
// flags are clear, and both are freed together.
void World::FlushDestroyed() {
    while (destroyPending_) {
        destroyPending_ = false;
        // Every hook first, then the memory: hooks may still look at their neighbours.
        const std::size_t n = objects_.size();
        for (std::size_t i = 0; i < n; ++i) {
            SceneObject* o = objects_[i].get();
            if (o->destroyRequested_) {
                FinishDestroy(o);
                continue;
            }
            for (std::size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->destroyRequested_ && (c->created_ || c->enableCalled_)) {
                    CallDisable(c);
                    if (c->created_) {
                        c->created_ = false;
                        c->OnDestroy();
                    }
                }
            }
        }
        if (destroyPending_) continue; // a hook asked for more; run its hooks before freeing

        // The lists of raw pointers are cleaned before the owning lists below free the components;
        // the other order would read freed memory in these predicates.
        std::erase_if(components_, [](Component* c) { return c->destroyRequested_; });
        ++componentsGeneration_;
        std::erase_if(pendingWake_, [](Component* c) { return c->destroyRequested_; });
        for (auto& o : objects_) {
            if (o->destroyRequested_) {
                // Only a surviving parent needs the link removed; a dying parent is freed in the
                // same sweep.
                if (o->parent_ && !o->parent_->destroyRequested_) std::erase(o->parent_->children_, o.get());
            } else {
                std::erase_if(o->components_,
                              [](const std::unique_ptr<Component>& c) { return c->destroyRequested_; });
            }
        }
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyRequested_; });
    }
}

void World::KeepAlive(SceneObject* object) {
    if (!object) return;
    // Moves the whole tree, starting from its root, because SwitchTo looks only at roots and
    // destroys everything below them. With scene id 0 the tree is passed over while another id is
    // active.
    SceneObject* root = object->Root();
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->sceneId_ = 0;
        for (SceneObject* c : o->children_)
            stack.push_back(c);
    }
}

// Builds a group of objects with waking held back, so every component in it exists before the
// first OnCreate. Nested calls hand their components to the enclosing batch: with c1 queued
// outside and c2 inside, the outer list becomes c1, c2, and waking follows that order.
SceneObject* World::Instantiate(const std::function<SceneObject*(World&, SceneObject*)>& build,
                                SceneObject* parent) {
    std::vector<Component*> outer;
    // Sets aside what was already waiting, such as the components of a staged scene, so that only
    // this batch's own components are handled below.
    outer.swap(pendingWake_);
    ++batchDepth_;
    SceneObject* made = build(*this, parent);
    --batchDepth_;
    std::vector<Component*> mine;
    mine.swap(pendingWake_);
    pendingWake_.swap(outer);
    if (batchDepth_ > 0) {
        pendingWake_.insert(pendingWake_.end(), mine.begin(), mine.end());
    } else {
        for (Component* c : mine) {
            // An earlier component's hooks may have destroyed this one; its memory remains, so the
            // test is valid.
            if (!c->IsAlive()) continue;
            if (!Visible(c->OwnerPtr())) {
                pendingWake_.push_back(c); // a staged scene wakes when it becomes active
            } else if (c->OwnerPtr()->ActiveInHierarchy()) {
                Wake(c);
            }
        }
    }
    return made;
}

// False for dead objects and for those in a staged scene, which keeps a half-loaded scene out of
// searches and hooks.
bool World::Visible(const SceneObject* o) const {
    if (!o->IsAlive()) return false;
    return std::find(stagedScenes_.begin(), stagedScenes_.end(), o->sceneId_) == stagedScenes_.end();
}

// Returns the first match in creation order, or null. Inactive, dead and staged objects do not
// count; the other searches by tag and name use the same test.
SceneObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_) {
        if (o->tag_ == tag && Visible(o.get()) && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o->tag_ == tag && Visible(o.get()) && o->ActiveInHierarchy()) out.push_back(o.get());
    }
    return out;
}

SceneObject* World::FindByName(const std::string& name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name && Visible(o.get()) && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (!o->parent_ && Visible(o.get())) out.push_back(o.get());
    }
    return out;
}

// -- scenes --------------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) != 0;
}

// Builds a scene under a fresh id without waking it. An unknown name is logged but still yields an
// id, which then stands for an empty scene.
int World::BuildStaged(const std::string& name) {
    const int id = nextSceneId_++;
    stagedScenes_.push_back(id);
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("[Core] No scene named " + name);
        return id;
    }
    const int previousBuilding = buildingScene_;
    // CreateObject gives this id to parentless objects; the previous value is restored afterwards
    // so that builds can nest.
    buildingScene_ = id;
    // When the outermost batch ends, Instantiate finds this scene's components not Visible,
    // because the id is in stagedScenes_, and puts them back in pendingWake_ for SwitchTo.
    Instantiate([&](World& w, SceneObject*) -> SceneObject* {
        ++batchDepth_; // keep the scene asleep until it becomes the active scene
        it->second(w);
        --batchDepth_;
        return nullptr;
    });
    buildingScene_ = previousBuilding;
    return id;
}

void World::SwitchTo(int stagedScene, const std::string& name) {
    // The old scene goes first, whole, except what was kept alive.
    for (const auto& o : objects_) {
        if (o->sceneId_ == activeScene_ && !o->parent_ && !o->destroyRequested_) MarkDestroy(o.get());
    }
    // Runs the old scene's last hooks while the new one is still staged, so their searches cannot
    // find its sleeping objects.
    FlushDestroyed();
    activeScene_ = stagedScene;
    activeSceneName_ = name;
    // Makes the new scene Visible, which has to come before its components wake and start looking
    // for each other.
    std::erase(stagedScenes_, stagedScene);
    std::vector<Component*> toWake;
    // Picks the new scene's components, plus uncreated ones in scene 0, and leaves those of other
    // staged scenes waiting. They move to a separate list because waking may itself add to
    // pendingWake_.
    std::erase_if(pendingWake_, [&](Component* c) {
        if (c->OwnerPtr()->sceneId_ != stagedScene && !(c->OwnerPtr()->sceneId_ == 0 && !c->created_))
            return false;
        toWake.push_back(c);
        return true;
    });
    for (Component* c : toWake) {
        if (c->IsAlive() && c->OwnerPtr()->ActiveInHierarchy()) Wake(c);
    }
}

// Before the first Step the switch happens at once. Later the name is only kept until the next
// Step passes its input stage, so a hook never loses its own scene while it runs; of several calls
// before then, the last wins.
void World::LoadScene(const std::string& name) {
    if (!started_) {
        SwitchTo(BuildStaged(name), name);
    } else {
        pendingScene_ = name;
    }
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    loads_.push_back(op);
    return op;
}

// -- frame ---------------------------------------------------------------------------------------

void World::AddSystem(FrameSystem* system) {
    systems_.push_back(system);
}

void World::ForEachSystem(void (FrameSystem::*hook)()) {
    // Systems may come and go during a pass: walk a copy, and skip one that left meanwhile.
    const std::vector<FrameSystem*> snapshot = systems_;
    for (FrameSystem* s : snapshot) {
        if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) (s->*hook)();
    }
}
void World::RemoveSystem(FrameSystem* system) {
    std::erase(systems_, system);
}

// Advances the clock first, so everything in this frame sees the same time, and frees destroyed
// objects last, so pointers taken by the render and frame-end hooks hold until they are done.
void World::Step(float deltaSeconds) {
    started_ = true;
    Time::delta_ = deltaSeconds;
    Time::now_ += deltaSeconds;
    ++Time::frame_;

    ForEachSystem(&FrameSystem::OnInput);

    // Scene switches happen here, so a new scene's creation never has routines resume before its starts.
    if (!pendingScene_.empty()) {
        // Taken out and cleared before the switch, so a LoadScene call made by one of its hooks is
        // kept for the next frame.
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        SwitchTo(BuildStaged(name), name);
    }
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        // Copies the shared pointer, because a builder may call LoadSceneAsync and make loads_
        // reallocate.
        auto op = loads_[i];
        // Loading takes at least two frames: one Step stages the scene and sets progress to 0.9,
        // and a later one activates it if allowed, setting progress to 1 and done.
        if (op->stagedScene < 0) {
            op->stagedScene = BuildStaged(op->sceneName);
            op->progress = 0.9f;
        } else if (op->allowSceneActivation) {
            SwitchTo(op->stagedScene, op->sceneName);
            op->progress = 1.0f;
            op->done = true;
        }
    }
    std::erase_if(loads_, [](const auto& op) { return op->done; });

    // The size is read each turn, so a component created and enabled by another's OnStart gets its
    // own OnStart in the same frame, ahead of its first OnFrame.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->created_ && !c->started_ && c->enableCalled_ && c->IsAlive() &&
            c->OwnerPtr()->ActiveInHierarchy()) {
            c->started_ = true;
            c->OnStart();
        }
    }

    ForEachSystem(&FrameSystem::OnBeforeFrame);

    // Fixed for the frame: components added from here on have not started, and get their first
    // OnFrame in a later Step.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableCalled_ && c->IsAlive() && c->OwnerPtr()->ActiveInHierarchy())
            c->OnFrame();
    }

    RunRoutines(false);
    RunTimers();
    MainThreadQueue::Main().Drain();

    // The second bound covers a list that has become shorter since count was taken.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableCalled_ && c->IsAlive() && c->OwnerPtr()->ActiveInHierarchy())
            c->OnAfterFrame();
    }

    ForEachSystem(&FrameSystem::OnRender);
    // Resumes only the routines waiting in WaitEndOfFrame, after the render hooks have run.
    RunRoutines(true);
    ForEachSystem(&FrameSystem::OnFrameEnd);
    FlushDestroyed();
}

void World::SendPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->created_ && c->IsAlive() && Visible(c->OwnerPtr()) && c->OwnerPtr()->ActiveInHierarchy())
            c->OnPause(paused);
    }
}

void World::SendQuit() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->created_ && c->IsAlive() && Visible(c->OwnerPtr()) && c->OwnerPtr()->ActiveInHierarchy())
            c->OnQuit();
    }
}

void World::DestroyEverything() {
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->destroyRequested_) MarkDestroy(o.get());
    }
    FlushDestroyed();
}

// -- routines ------------------------------------------------------------------------------------

RoutineHandle World::StartRoutineOn(Component* owner, Routine routine) {
    // On this and the next early return the Routine still owns its frame and destroys it, and the
    // caller gets a handle that reads as not running.
    if (!routine.Valid()) return {};
    if (!owner || !owner->IsAlive() || !owner->OwnerPtr()->ActiveInHierarchy()) return {};
    auto state = std::make_shared<RoutineState>();
    // From here the world owns the coroutine frame and must destroy it.
    auto h = routine.Release();
    h.promise().state = state.get();
    state->handle = h;
    state->owner = owner;
    state->ownerLife = owner->Life();
    // Listed before the first resume, so the routine can already be found by StopRoutinesOf if its
    // body destroys or deactivates its owner.
    routines_.push_back(state);
    ResumeRoutine(state);
    return RoutineHandle(state);
}

// A suspended routine is destroyed here at once. One that is stopped from within its own body
// cannot be, so it is only flagged, and ResumeRoutine destroys it when it next suspends.
void World::StopRoutineState(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopRequested = true;
    if (!s->running) {
        s->done = true;
        if (s->handle) s->handle.destroy();
        s->handle = nullptr;
    }
}

void World::StopRoutinesOf(const Component* owner) {
    // Destroying a frame runs the destructors of its locals, which may change routines_; the copy
    // keeps this walk valid.
    const auto snapshot = routines_;
    for (const auto& s : snapshot) {
        if (s->owner == owner) StopRoutineState(s);
    }
}

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopRequested || !s->handle) return;
    // The old wait is cleared before resuming because the body writes its next wait during
    // resume(); clearing afterwards would erase it.
    s->wait = WaitKind::None;
    s->child.reset();
    s->predicate = nullptr;
    s->operation.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    // resume() returns at the next wait or at the end. A stop requested meanwhile counts as an
    // end, even if the body has just begun another wait.
    if (s->handle.done() || s->stopRequested) {
        s->done = true;
        s->handle.destroy();
        s->handle = nullptr;
    }
    if (s->done) {
        // Whoever waited on this routine goes on in the same phase.
        const auto snapshot = routines_;
        // Works up a chain: if A waits on B and B on C, the end of C resumes B, and if B then
        // ends, A resumes too, all within this call.
        for (const auto& p : snapshot) {
            if (p->wait == WaitKind::Child && p->child == s) ResumeRoutine(p);
        }
    }
}

bool World::ReadyToResume(const RoutineState& s, bool endOfFrame) const {
    if (s.done || s.stopRequested || s.running) return false;
    const std::uint64_t frame = Time::FrameCount();
    // The two phases do not overlap: the end phase takes only EndOfFrame waits, which fall to the
    // default case in the normal phase.
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    switch (s.wait) {
    case WaitKind::NextFrame:
        return frame > s.waitFrame;
    case WaitKind::Seconds:
        // A wait of 0.5 begun at 2.0 ends in the first routine phase whose time is 2.5 or more; a
        // wait of 0 still lasts until the next frame.
        return frame > s.waitFrame && Time::SinceStart() >= s.until;
    case WaitKind::Until:
        return frame > s.waitFrame && (!s.predicate || s.predicate());
    case WaitKind::Operation:
        return frame > s.waitFrame && (!s.operation || s.operation->IsDone());
    case WaitKind::Child:
        // Also ends when the child is gone or was stopped, so a parent is not left waiting for a
        // routine that will never finish.
        return !s.child || s.child->done || s.child->stopRequested;
    default:
        return false;
    }
}

void World::RunRoutines(bool endOfFrame) {
    // Routines started during this pass are not in the copy; they have already run to their first
    // wait. Finished ones are erased only after the walk.
    const auto snapshot = routines_;
    for (const auto& s : snapshot) {
        if (ReadyToResume(*s, endOfFrame)) ResumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

// -- timers --------------------------------------------------------------------------------------

void World::ScheduleTimer(Component* owner, const std::string& name, double delay, double interval,
                          std::function<void()> fn) {
    if (!owner || !owner->IsAlive()) return;
    // A negative delay counts as 0. A negative interval means the timer fires once, while 0 or
    // more makes it repeat.
    timers_.push_back(Timer{owner, owner->Life(), name, Time::SinceStart() + std::max(0.0, delay), interval,
                            std::move(fn), ++timerSeq_});
}

// A null name matches all timers of the owner. They are only flagged, because a callback may call
// this while RunTimers is at work, which erases them at its end.
void World::CancelTimers(const Component* owner, const std::string* name) {
    for (auto& t : timers_) {
        if (t.owner == owner && (!name || t.name == *name)) t.cancelled = true;
    }
}

bool World::HasTimer(const Component* owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.cancelled && t.owner == owner && t.name == name; });
}

void World::RunTimers() {
    const double now = Time::SinceStart();
    const std::uint64_t lastSeq = timerSeq_;
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& t : timers_) {
        if (!t.cancelled && t.seq <= lastSeq && t.due <= now) due.emplace_back(t.due, t.seq);
    }
    // Sorts by due time, then by sequence number: timers due at 1.0 with number 4, 1.0 with 2 and
    // 0.5 with 9 fire as 9, 2, 4.
    std::sort(due.begin(), due.end());
    for (const auto& [when, seq] : due) {
        // Looked up again by number each time, since earlier callbacks may have added timers and
        // moved the vector's storage, or cancelled this one.
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [seq = seq](const Timer& t) { return t.seq == seq; });
        if (it == timers_.end() || it->cancelled) continue;
        if (!it->life->alive) {
            it->cancelled = true;
            continue;
        }
        // Called through a copy, because the callback may schedule a timer and so move the stored
        // function while it runs.
        std::function<void()> fn = it->fn;
        // A repeat counts from its planned time, not from now: due at 1.0 with interval 0.5 and
        // fired at 1.2, it is next due at 1.5. After a long frame it catches up by one call per
        // frame.
        if (it->interval < 0.0) {
            it->cancelled = true;
        } else {
            // A fresh sequence number keeps a repeat out of this pass however short its interval.
            it->due = it->interval > 0.0 ? it->due + it->interval : now;
            it->seq = ++timerSeq_;
        }
        fn();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

} // namespace engine
