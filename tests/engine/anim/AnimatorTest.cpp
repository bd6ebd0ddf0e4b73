// The animator drives the sprite through its setter; asking for the playing state again changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Frames are only compared by address here, so any distinct addresses do.
const int Frames[4] = {};
const Sprite* Frame(int i) {
    return reinterpret_cast<const Sprite*>(&Frames[i]);
}

} // namespace

TEST(Animator, ReplayingTheCurrentStateDoesNotRestartIt) {
    World world;
    Animator* anim = world.CreateObject("Character")->AddComponent<Animator>();
    std::vector<const Sprite*> shown;
    anim->spriteSetter = [&shown](const Sprite* s) { shown.push_back(s); };
    anim->AddState({"Idle", {Frame(0)}, 1.0f, true});
    anim->AddState({"Walk", {Frame(1), Frame(2), Frame(3)}, 8.0f, true});

    anim->Play("Walk");
    for (int i = 0; i < 4; ++i) {
        anim->Play("Walk"); // every frame, as the walking code does
        world.Step(0.125f);
    }
    EXPECT_EQ(shown, (std::vector<const Sprite*>{Frame(1), Frame(2), Frame(3), Frame(1), Frame(2)}));

    anim->Play("");
    anim->Play("Missing");
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    anim->Play("Idle");
    EXPECT_EQ(shown.back(), Frame(0));
    EXPECT_EQ(anim->CurrentSprite(), Frame(0));
}

TEST(Animator, OneShotStateHoldsItsLastFrame) {
    World world;
    Animator* anim = world.CreateObject("Door")->AddComponent<Animator>();
    anim->AddState({"Open", {Frame(0), Frame(1)}, 10.0f, false});
    anim->Play("Open");
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    EXPECT_EQ(anim->CurrentSprite(), Frame(1));
    EXPECT_FALSE(anim->IsPlaying());
}
