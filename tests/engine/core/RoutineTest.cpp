/*
 * Steps a small world through hand-made frames and checks in which frame a component's coroutines
 * and named timers go on, end or are stopped. Starting a routine runs it at once up to its first
 * wait, and World::Step then carries it further. The lambdas leave their trace in counters and
 * lists local to the test, which must therefore outlive the frames that resume them. Timers are
 * checked against the same clock, read through Time::SinceStart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

class Routines : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order of declaration, so the world has to stay above the host
    // it creates.
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    void StepSeconds(double seconds, float dt = 0.1f) {
        // Adding a half rounds to the nearest frame count. 0.1f is slightly more than 0.1, so 1.0
        // / dt gives about 9.99999985; a plain cast would make 9 frames of it, the half makes 10.
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
};

TEST_F(Routines, SecondsWaitResumesInFirstFrameAtOrPastItsEnd) {
    std::vector<double> resumedAt;
    // The coroutine reads its captures through the lambda object, not from a copy in its own
    // frame. The lambda therefore needs a name that lives as long as the routine may run; a
    // temporary would be gone at the first resume.
    auto r = [&]() -> Routine {
        co_await WaitSeconds(0.25);
        resumedAt.push_back(Time::SinceStart());
        co_await WaitSeconds(0.0);
        resumedAt.push_back(Time::SinceStart());
    };
    host->StartRoutine(r());
    StepSeconds(1.0);
    ASSERT_EQ(resumedAt.size(), 2u);
    EXPECT_NEAR(resumedAt[0], 0.3, 1e-6) << "0.25 s from t=0 resumes at the 0.3 s frame";
    EXPECT_NEAR(resumedAt[1], 0.4, 1e-6) << "a zero wait still waits for the next frame";
}

TEST_F(Routines, WaitUntilIsTestedOncePerFrame) {
    int tests = 0;
    bool flag = false;
    bool finished = false;
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++tests;
            return flag;
        });
        finished = true;
    };
    host->StartRoutine(r());
    // Starting the routine reaches the wait without testing the condition; the first test belongs
    // to the next frame.
    EXPECT_EQ(tests, 0);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(tests, 2);
    // The third frame both tests the condition and resumes the routine, with no extra frame in
    // between.
    flag = true;
    world.Step(0.1f);
    EXPECT_TRUE(finished);
}

TEST_F(Routines, SubRoutineRunsOnSameComponentAndParentGoesOnWhenItEnds) {
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        log.push_back("child-begin");
        co_await WaitFrame{};
        log.push_back("child-end");
    };
    auto parent = [&]() -> Routine {
        log.push_back("parent-begin");
        co_await child();
        log.push_back("parent-end");
    };
    host->StartRoutine(parent());
    // The child starts inside the parent's co_await, so both first entries are there before any
    // frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    world.Step(0.1f);
    // One frame ends the child and carries the parent on; the hand-over costs no frame of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Routines, StopByHandleAndStopAllFromInsideARoutine) {
    int a = 0, b = 0;
    // The counter comes in as a reference parameter and nothing is captured, so one lambda can
    // serve two routines at once.
    auto counter = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitFrame{};
        }
    };
    RoutineHandle ha = host->StartRoutine(counter(a));
    RoutineHandle hb = host->StartRoutine(counter(b));
    host->StopRoutine(ha);
    world.Step(0.1f);
    // Each start counts once by itself. The first routine is stopped before the frame and stays at
    // 1; the second gets one more round from the frame and reaches 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    auto stopper = [&]() -> Routine {
        co_await WaitFrame{};
        host->StopAllRoutines(); // includes this very routine: it ends at its next wait
        co_await WaitFrame{};
        ADD_FAILURE() << "a stopped routine must not resume";
    };
    host->StartRoutine(stopper());
    // The first frame brings the stopper to its StopAllRoutines call; the second would resume it
    // if the stop had missed the running routine.
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// An operation the test completes by hand, so the frame in which the wait ends is known.
class FakeOp : public AsyncOperation {
public:
    bool done = false;
    bool IsDone() const override { return done; }
};

TEST_F(Routines, OperationWaitEndsWhenTheOperationDoes) {
    auto op = std::make_shared<FakeOp>();
    bool resumed = false;
    auto r = [&]() -> Routine {
        co_await WaitForOperation(op);
        resumed = true;
    };
    host->StartRoutine(r());
    world.Step(0.1f);
    EXPECT_FALSE(resumed);
    op->done = true;
    world.Step(0.1f);
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    int n = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            ++n;
            co_await WaitFrame{};
        }
    };
    RoutineHandle h = host->StartRoutine(r());
    world.Destroy(&host->Owner());
    world.Step(0.1f);
    // The single count comes from the start; the owner is destroyed before the frame that would
    // have added a second.
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ThrowingRoutineEndsQuietly) {
    auto r = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = host->StartRoutine(r());
    // The exception must not come out of Step, or the test would fail right here.
    world.Step(0.1f);
    EXPECT_FALSE(h.IsRunning());
}

// Timers ------------------------------------------------------------------------------------------

TEST_F(Routines, RepeatingTimerFirstDelayThenIntervalAndCancelByName) {
    std::vector<double> at;
    host->InvokeRepeating("tick", 0.5, 1.0, [&] { at.push_back(Time::SinceStart()); });
    // 2.6 s make 26 frames, enough for the calls at 0.5, 1.5 and 2.5 s but not for the one at 3.5
    // s.
    StepSeconds(2.6);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.5, 1e-6);
    EXPECT_NEAR(at[1], 1.5, 1e-6);
    EXPECT_NEAR(at[2], 2.5, 1e-6);
    EXPECT_TRUE(host->IsInvoking("tick"));
    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    // Without the cancel, these two seconds would bring the calls due at 3.5 and 4.5 s.
    StepSeconds(2.0);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(Routines, ZeroDelayCallNeverRunsInsideTheCallThatScheduledIt) {
    int calls = 0;
    host->Invoke("outer", 0.0, [&] {
        // The inner call is already due when it is scheduled, so a pass that also took in new
        // entries would run it in this same frame.
        host->Invoke("inner", 0.0, [&] { ++calls; });
        EXPECT_EQ(calls, 0);
    });
    world.Step(0.1f);
    EXPECT_EQ(calls, 0) << "scheduled during the pass: waits for the next pass";
    world.Step(0.1f);
    EXPECT_EQ(calls, 1);
}

} // namespace
