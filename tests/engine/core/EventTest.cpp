/*
 * Checks the event's list of handlers: the same handler may be added more than once, each removal
 * takes one copy, and a removal reports whether it found anything. A handler that removes itself
 * during a raise does not disturb those after it. Lambdas cannot be named again, so they are
 * removed by the token that Add returned.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

namespace {

struct Listener {
    int calls = 0;
    // Must be set before OnValueOnce is raised.
    Event<int>* event = nullptr;
    void OnValue(int) { ++calls; }
    void OnValueOnce(int) {
        ++calls;
        event->Remove(this, &Listener::OnValueOnce);
    }
};

TEST(Events, HandlerAddedTwiceRunsTwiceAndEachRemoveTakesOneCopy) {
    Event<int> e;
    Listener l;
    e.Add(&l, &Listener::OnValue);
    e.Add(&l, &Listener::OnValue);
    e.Raise(1);
    EXPECT_EQ(l.calls, 2);
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue));
    e.Raise(1);
    EXPECT_EQ(l.calls, 3);
    EXPECT_TRUE(e.Remove(&l, &Listener::OnValue));
    EXPECT_FALSE(e.Remove(&l, &Listener::OnValue)) << "removing one that is not there is harmless";
}

TEST(Events, HandlerMayRemoveItselfWhileRaisedAndTheSnapshotStillRunsTheRest) {
    Event<int> e;
    Listener a, b;
    a.event = &e;
    e.Add(&a, &Listener::OnValueOnce);
    e.Add(&b, &Listener::OnValue);
    e.Raise(7);
    e.Raise(7);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
}

TEST(Events, TokensRemoveAnonymousHandlers) {
    Event<> e;
    int n = 0;
    auto t = e.Add([&] { ++n; });
    e.Raise();
    EXPECT_TRUE(e.Remove(t));
    e.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(e.Empty());
}

} // namespace
