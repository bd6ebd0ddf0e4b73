// Mistakes of the calling code stop debug and sanitizer builds with a message that names them; release
// builds log and go on where the caller can.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProgrammerError.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

class Marker : public Component {};

class ProgrammerErrors : public ::testing::Test {
protected:
    // In this style the test program is started anew for each death check, instead of only
    // forking, which is the safer way when threads may be running.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ProgrammerErrors, NoCurrentWorldStopsAndNamesTheCaller) {
    ASSERT_FALSE(World::HasCurrent());
    // The pattern ends with this file's name, so the message has to point at the caller and not at
    // the engine.
    EXPECT_DEATH(World::Current(),
                 "World::Current\\(\\) was asked while no world exists.*ProgrammerErrorTest\\.cpp");
}

TEST_F(ProgrammerErrors, ReachingThroughADeadOrEmptyHandleStopsAndNamesItsType) {
    World world;
    Handle<Marker> handle = world.CreateObject("Marked")->AddComponent<Marker>();
    world.Destroy(&handle->Owner());
    // The handle reads as null right after the destruction, before the frame that frees the
    // memory.
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_DEATH(handle->Enabled(), "a dead Handle<.*Marker> was dereferenced");
    world.Step(0.016f);
    // The first check met an object destroyed but not yet freed; this one comes after the step,
    // and the message must be the same.
    EXPECT_DEATH((void)*handle, "a dead Handle<.*Marker> was dereferenced");
    Handle<Marker> empty;
    EXPECT_DEATH(empty->Enabled(), "an empty Handle<.*Marker> was dereferenced");
}

TEST_F(ProgrammerErrors, AComponentAddedToADestroyedObjectStopsOrGoesWithItsObject) {
    World world;
    SceneObject* doomed = world.CreateObject("Doomed");
    world.Destroy(doomed);
    // Where errors stop the program the call can only be tried in a death check; the rest covers
    // builds that log and go on.
    if (ProgrammerErrorsStop()) {
        EXPECT_DEATH(doomed->AddComponent<Marker>(), "Marker was added to the destroyed object 'Doomed'");
        return;
    }
    std::vector<std::string> logged;
    const int sink = Log::AddSink([&logged](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) logged.emplace_back(m);
    });
    Marker* late = doomed->AddComponent<Marker>();
    Log::RemoveSink(sink);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Marker was added to the destroyed object 'Doomed'"), std::string::npos)
        << logged[0];
    // The call still returns a usable pointer, but to a component that is already dead, that no
    // search finds, and that the next step removes with its object.
    EXPECT_FALSE(late->IsAlive());
    EXPECT_EQ(world.FindFirst<Marker>(true), nullptr);
    world.Step(0.016f);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

} // namespace
