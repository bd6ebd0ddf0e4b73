// Point and zero-length ray queries: which collider a tap finds when several overlap.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

class PhysicsFixture : public ::testing::Test {
protected:
    // Call order matters to the tests: with equal sorting, the collider made later wins.
    template <class C> C* Make(const char* name, int layer, Vec3 position, int sorting = 0) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->SetPosition(position);
        C* c = o->AddComponent<C>();
        c->sortingOrder = sorting;
        return c;
    }
    // The provider is static and outlives the test, while the one set below captures a collider of
    // this test's world. Left in place, it would reach into later tests with a dangling pointer.
    void TearDown() override { Physics2D::SetSortingOrderProvider(nullptr); }

    World world;
};

} // namespace

TEST_F(PhysicsFixture, OverlapPointPicksFrontMostThenLatestWithinTheMask) {
    const int furniture = LayerMask::GetMask({"DetectingFurniture"});
    const int ground = LayerMask::GetMask({"Ground"});
    // The floor covers x -5 to 5 and y -1 to 1, the bed x 0 to 2 and y -0.5 to 0.5. The lamp is a
    // circle of radius 0.25 around (1.5, 0.2), so that point lies in all three shapes.
    auto* floor = Make<BoxCollider2D>("Floor", LayerMask::Ground, {0, 0, 0});
    floor->size = {10, 2};
    auto* bed = Make<BoxCollider2D>("Bed", LayerMask::DetectingFurniture, {1, 0, 0}, 1);
    bed->size = {2, 1};
    auto* lamp = Make<CircleCollider2D>("Lamp", LayerMask::DetectingFurniture, {1.5f, 0, 0}, 1);
    lamp->radius = 0.25f;
    lamp->offset = {0.0f, 0.2f};

    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, furniture), lamp); // same sorting: created later
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.0f}, furniture), bed);
    // This point is on the floor, but the mask leaves the floor out.
    EXPECT_EQ(Physics2D::OverlapPoint({-3.0f, 0.0f}, furniture), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, ground), floor);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}), lamp);

    bed->sortingOrder = 5;
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, furniture), bed);
    // The renderer's sorting, when it speaks, decides over the field.
    Physics2D::SetSortingOrderProvider([lamp](const SceneObject& o) -> std::optional<int> {
        // The 9 beats the bed's field value of 5. For other objects the empty answer falls back to
        // the field, which keeps the bed at 5.
        if (&o == lamp->OwnerPtr()) return 9;
        return std::nullopt;
    });
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, furniture), lamp);

    // A disabled collider drops out even though the provider still ranks it first; below, an
    // inactive owner takes its collider out too.
    lamp->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, furniture), bed);
    bed->Owner().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.2f}, furniture), nullptr);
}

TEST_F(PhysicsFixture, ShapesFollowPositionAndScale) {
    SceneObject* parent = world.CreateObject("Room");
    parent->SetLocalScale({2, 2, 1});
    parent->SetPosition({10, 0, 0});
    SceneObject* child = world.CreateObject("Box", parent);
    child->SetLocalPosition({1, 0, 0}); // world x 12
    auto* box = child->AddComponent<BoxCollider2D>();
    box->offset = {0.5f, 0}; // world x 13, half width 1
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 1.0f; // world radius 2 around x 12

    // The parent's scale of 2 doubles the offset and the size, so the box covers x 12 to 14 and y
    // -1 to 1. The points lie 0.1 inside and 0.1 outside its edges.
    EXPECT_TRUE(box->OverlapPoint({13.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({11.9f, 0}));
    // 1.9 from the centre is inside the scaled radius of 2; the next point, at 2.1, is outside.
    EXPECT_TRUE(circle->OverlapPoint({10.1f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({12, 2.1f}));
}

TEST_F(PhysicsFixture, ZeroLengthRaycastUsesTheDefaultMask) {
    auto* wall = Make<BoxCollider2D>("Wall", LayerMask::Default, {0, 0, 0});
    wall->size = {20, 20};
    auto* bulb = Make<CircleCollider2D>("Bulb", LayerMask::Default, {2, 3, 0}, 2);
    // Has the highest sorting here, so only the mask can keep it from winning: the default mask
    // skips its layer, Everything includes it.
    auto* hidden = Make<CircleCollider2D>("Hint", LayerMask::IgnoreRaycast, {2, 3, 0}, 10);

    EXPECT_EQ(Physics2D::Raycast({2, 3}, {0, 0}, 0.0f).collider, bulb);
    EXPECT_EQ(Physics2D::Raycast({-5, -5}, {0, 0}, 0.0f).collider, wall);
    EXPECT_EQ(Physics2D::Raycast({2, 3}, {0, 0}, 0.0f, LayerMask::Everything).collider, hidden);
    EXPECT_FALSE(Physics2D::Raycast({50, 50}, {0, 0}, 0.0f));
    EXPECT_EQ(Physics2D::Raycast({2, 3}, {0, 0}, 0.0f, LayerMask::GetMask({"Ground"})).collider, nullptr);

    // With a real length, distance decides before sorting: the wall's left edge at x -10 is 20
    // units from the start, while the bulb, sorted higher, lies further along the same line.
    const RaycastHit2D hit = Physics2D::Raycast({-30, 3}, {1, 0}, 100.0f);
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 20.0f, 1e-4f);
}
