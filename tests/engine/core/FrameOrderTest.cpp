// The frame's order is the contract every game component relies on; these tests pin it down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all recorders, probes and tests, so the order of entries is the order of calls across
// objects. SetUp clears it, which also drops whatever was written while the previous test's world
// went away.
std::vector<std::string> journal;

// Writes its tag and the name of each hook as it is called. The tag counts only from the moment it
// is set: a scene function sets it before the object wakes, but on an object made directly in the
// world, create and enable have already been written without it.
class Recorder : public Component {
public:
    std::string tag;
    bool withRoutine = false;
    bool withTimer = false;

    void OnCreate() override { journal.push_back(tag + ":create"); }
    void OnEnable() override { journal.push_back(tag + ":enable"); }
    void OnStart() override {
        journal.push_back(tag + ":start");
        // A routine runs at once up to its first wait, so "routine-begin" lands right after
        // "start" and before the first "frame".
        if (withRoutine) StartRoutine(Run());
        // Even a delay of 0 does not call back at once: the timer fires later in the same frame,
        // after OnFrame.
        if (withTimer) Invoke("tick", 0.0, [this] { journal.push_back(tag + ":timer"); });
    }
    void OnFrame() override { journal.push_back(tag + ":frame"); }
    void OnAfterFrame() override { journal.push_back(tag + ":after"); }
    void OnDisable() override { journal.push_back(tag + ":disable"); }
    void OnDestroy() override { journal.push_back(tag + ":destroy"); }
    void OnQuit() override { journal.push_back(tag + ":quit"); }

    // Each wait resumes in a different phase: WaitFrame in the next frame after OnFrame, and
    // WaitEndOfFrame after rendering.
    Routine Run() {
        journal.push_back(tag + ":routine-begin");
        co_await WaitFrame{};
        journal.push_back(tag + ":routine-frame");
        co_await WaitEndOfFrame{};
        journal.push_back(tag + ":routine-eof");
    }
};

// The world is given only the address of a probe on the stack, so a test must remove it before it
// goes out of scope.
class Probe : public FrameSystem {
public:
    void OnInput() override { journal.push_back("input"); }
    void OnRender() override { journal.push_back("render"); }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    World world;
};

TEST_F(FrameOrder, OneFrameRunsEveryPhaseInOrder) {
    Probe probe;
    world.AddSystem(&probe);
    world.RegisterScene("A", [](World& w) {
        auto* r = w.CreateObject("a")->AddComponent<Recorder>();
        r->tag = "a";
        r->withRoutine = true;
        r->withTimer = true;
    });
    world.LoadScene("A");
    // Loading wakes the object at once, but OnStart waits for the first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    journal.clear();

    world.Step(1.0f / 60);
    // The first frame also carries the start, the routine's first part and the timer, so the
    // second frame is checked separately for the phases that only resume later.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "a:start", "a:routine-begin", "a:frame", "a:timer",
                                                 "a:after", "render"}));
    journal.clear();
    MainThreadQueue::Main().Post([] { journal.push_back("posted"); });
    world.Step(1.0f / 60);
    // Posted work runs after the routines have resumed and before OnAfterFrame, so a result posted
    // from elsewhere can still be used in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "a:frame", "a:routine-frame", "posted", "a:after",
                                                 "render", "a:routine-eof"}));
    world.RemoveSystem(&probe);
}

TEST_F(FrameOrder, SystemsMayJoinAndLeaveDuringAPass) {
    struct Leaver : FrameSystem {
        World* w = nullptr;
        FrameSystem* other = nullptr;
        int inputs = 0;
        // The leaver was added first, so the probe is removed before its turn in the same pass. It
        // also removes itself, so two steps give one call.
        void OnInput() override {
            ++inputs;
            w->RemoveSystem(other);
            w->RemoveSystem(this);
        }
    };
    Probe probe;
    Leaver leaver;
    leaver.w = &world;
    leaver.other = &probe;
    world.AddSystem(&leaver);
    world.AddSystem(&probe);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(leaver.inputs, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "input"), 0)
        << "a system removed mid-pass is not called";
}

TEST_F(FrameOrder, SceneSwitchKeepsKeptAliveObjectsAndDestroysTheRest) {
    world.RegisterScene("Title", [](World& w) {
        auto* keep = w.CreateObject("keeper");
        keep->AddComponent<Recorder>()->tag = "keep";
        w.KeepAlive(keep);
        w.CreateObject("old")->AddComponent<Recorder>()->tag = "old";
    });
    world.RegisterScene("Game",
                        [](World& w) { w.CreateObject("new")->AddComponent<Recorder>()->tag = "new"; });
    world.LoadScene("Title");
    world.Step(0.1f);
    // Taken before the switch, since afterwards the name no longer finds the object; the handle
    // must then read empty.
    Handle<SceneObject> old = world.FindByName("old");
    journal.clear();

    world.LoadScene("Game");
    world.Step(0.1f);
    EXPECT_FALSE(old);
    EXPECT_NE(world.FindByName("keeper"), nullptr);
    // The old object is fully gone before the new one is created. The keeper writes no create,
    // enable or start, because it woke in the first scene, and it runs ahead of the newcomer in
    // each phase.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"old:disable", "old:destroy", "new:create", "new:enable", "new:start",
                                        "keep:frame", "new:frame", "keep:after", "new:after"}));
    EXPECT_EQ(world.ActiveSceneName(), "Game");
}

TEST_F(FrameOrder, BackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
    world.RegisterScene("Title", [](World&) {});
    world.RegisterScene("Game", [](World& w) { w.CreateObject("g")->AddComponent<Recorder>()->tag = "g"; });
    world.LoadScene("Title");
    auto op = world.LoadSceneAsync("Game");
    // Must be set before the first step, or the load could finish and switch scenes while the loop
    // runs.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.FindByName("g"), nullptr) << "a staged scene is invisible";
    EXPECT_TRUE(journal.empty()) << "a staged scene does not wake";
    op->allowSceneActivation = true;
    world.Step(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(world.FindByName("g"), nullptr);
    // Only the first entry matters: the staged object wakes now, not when it was built.
    EXPECT_EQ(journal.front(), "g:create");
}

TEST_F(FrameOrder, InactiveObjectWakesOnFirstActivationButIsFoundWhenAskedFor) {
    SceneObject* o = nullptr;
    world.RegisterScene("S", [&](World& w) {
        o = w.CreateObject("hidden");
        o->AddComponent<Recorder>()->tag = "h";
        // Switched off inside the scene function, before the scene wakes, so not even OnCreate
        // runs until the first activation.
        o->SetActive(false);
    });
    world.LoadScene("S");
    world.Step(0.1f);
    EXPECT_TRUE(journal.empty());
    // The plain search skips inactive objects; passing true includes them, even one that has never
    // woken.
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
    EXPECT_NE(world.FindFirst<Recorder>(true), nullptr);
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:create", "h:enable"}));
    world.Step(0.1f);
    EXPECT_EQ(journal[2], "h:start");
}

// Stands for a component that finds it is not wanted and destroys its own object from inside
// OnCreate, while AddComponent is still running.
class SelfDestroyer : public Component {
public:
    void OnCreate() override {
        journal.push_back("sd:create");
        Owner().GetWorld().Destroy(&Owner());
    }
    void OnEnable() override { journal.push_back("sd:enable"); }
    void OnStart() override { journal.push_back("sd:start"); }
    void OnDestroy() override { journal.push_back("sd:destroy"); }
};

TEST_F(FrameOrder, ComponentThatDestroysItsObjectAtCreationStartsNothing) {
    auto* o = world.CreateObject("dup");
    Handle<SelfDestroyer> h = o->AddComponent<SelfDestroyer>();
    EXPECT_FALSE(h) << "reads as gone at once";
    world.Step(0.1f);
    // Enable and start are skipped, but OnDestroy still runs because OnCreate did, so clean-up
    // stays paired with creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"sd:create", "sd:destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(FrameOrder, DeactivationDisablesAndStopsRoutinesButDisablingOnlyTheComponentDoesNot) {
    auto* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    int ticks = 0;
    // The captures live in this lambda object, not in the routine, so it has to stay in scope for
    // as long as the routine can resume.
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await WaitFrame{};
        }
    };
    RoutineHandle h = r->StartRoutine(loop());
    EXPECT_EQ(ticks, 1) << "a routine runs at once up to its first wait";
    // Disabling the component alone leaves its routine running, so the next step still raises the
    // count from 1 to 2.
    r->SetEnabled(false);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.IsRunning());
    // Deactivating the object stops the routine at once, before any further step.
    o->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    world.Step(0.1f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameOrder, QuitReachesEveryoneBeforeAnythingIsDestroyed) {
    world.CreateObject("a")->AddComponent<Recorder>()->tag = "a";
    world.CreateObject("b")->AddComponent<Recorder>()->tag = "b";
    // Drops the untagged create and enable entries, written before the tags were set.
    journal.clear();
    world.SendQuit();
    world.DestroyEverything();
    // Every component hears quit while all objects still exist. After that each object is disabled
    // and destroyed in turn, not all disabled first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:quit", "b:quit", "a:disable", "a:destroy", "b:disable",
                                                 "b:destroy"}));
}

TEST_F(FrameOrder, HandleReadsEmptyOnceTargetIsDestroyed) {
    auto* parent = world.CreateObject("p");
    auto* child = world.CreateObject("c", parent);
    Handle<SceneObject> hc = child;
    Handle<Recorder> hr = child->AddComponent<Recorder>();
    EXPECT_TRUE(hc);
    // Destroying the parent takes the child and its component along, and their handles read empty
    // before the frame ends.
    world.Destroy(parent);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_TRUE(hr.Raw() != nullptr) << "identity survives for clean-up code";
    world.Step(0.1f);
    // The objects are removed from the world's count by the step, not by the Destroy call.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(FrameOrder, InstantiatedTemplateWakesAfterItsFieldsAreSet) {
    std::string seen;
    class Reader : public Component {
    public:
        std::string field = "default";
        std::string* out = nullptr;
        void OnCreate() override { *out = field; }
    };
    // The object wakes only after this function has returned. OnCreate writes through the pointer
    // set here, so waking inside AddComponent would meet a null pointer and the default text.
    world.Instantiate([&](World& w, SceneObject* parent) {
        auto* o = w.CreateObject("t", parent);
        auto* r = o->AddComponent<Reader>();
        r->out = &seen;
        r->field = "set by scene code";
        return o;
    });
    EXPECT_EQ(seen, "set by scene code");
}

} // namespace
