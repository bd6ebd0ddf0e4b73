// The light bulb: its stored state, and a press on it switching it through anything in front of it.
#include "game/House/LightBulb.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/io/SettingsStore.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Texture.h"
#include "game/House/CameraFollow.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/game/House/HouseFixture.h"

namespace {

// Checks where a bulb gets its first state and what a press at its world position does to it. Both
// tests run in the fixture's world with the settings store pointed at a temporary folder. MakeBulb
// builds the bulb and steps one frame, after which the tests read its flag, its picture and its
// light. Pointing the store at the same folder again makes a later read depend on what was written
// there.
class LightBulbTest : public HouseFixture {
protected:
    enginetest::TempFolder settings;
    engine::SpritePtr on = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
    engine::SpritePtr off = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));

    void SetUp() override {
        // The store is redirected before the base set-up runs and reset only after the base
        // tear-down, so whatever the fixture builds or destroys works against the temporary
        // folder.
        engine::SettingsStore::ResetForTests(settings.Path());
        HouseFixture::SetUp();
    }
    void TearDown() override {
        HouseFixture::TearDown();
        engine::SettingsStore::ResetForTests("");
    }
    LightBulb* MakeBulb(const char* id, engine::Vec2 at) {
        LightBulb* bulb = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject(id);
            o->SetPosition({at.x, at.y, 0});
            o->AddComponent<engine::SpriteRenderer>();
            o->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
            engine::SceneObject* lamp = w.CreateObject("Lamp", o);
            lamp->AddComponent<engine::Light2D>();
            // The lamp starts inactive, so finding its object active later shows that the bulb
            // switched it on.
            lamp->SetActive(false);
            bulb = o->AddComponent<LightBulb>();
            bulb->bulbId = id;
            bulb->BulbON = on;
            bulb->BulbOFF = off;
            return o;
        });
        world.Step(Frame);
        return bulb;
    }
    static bool Lit(const LightBulb* b) {
        // An unlit bulb keeps its lamp object active and disables the light component, so both are
        // looked at.
        return b->bulbLight2D->Owner().ActiveSelf() && b->bulbLight2D->Enabled() && b->spriteRenderer->sprite;
    }
};

TEST_F(LightBulbTest, TheStoredStateAtCreation) {
    struct Case {
        const char* label;
        int stored; // -1: absent, -2: a text
        bool isOn;
    };
    // Only an absent value and exactly 1 mean on; another number or a text means off.
    for (const Case& c : {Case{"absent", -1, true}, Case{"0", 0, false}, Case{"1", 1, true},
                          Case{"2", 2, false}, Case{"a text", -2, false}}) {
        SCOPED_TRACE(c.label);
        const std::string id = std::string("Bulb_") + c.label;
        if (c.stored >= 0) engine::SettingsStore::SetInt(LightBulb::OnKey(id), c.stored);
        if (c.stored == -2) engine::SettingsStore::SetString(LightBulb::OnKey(id), "on");
        LightBulb* bulb = MakeBulb(id.c_str(), {-2, 3});
        EXPECT_EQ(bulb->isOn, c.isOn);
        EXPECT_EQ(bulb->spriteRenderer->sprite, c.isOn ? on : off);
        EXPECT_TRUE(bulb->bulbLight2D->Owner().ActiveSelf());
        EXPECT_EQ(bulb->bulbLight2D->Enabled(), c.isOn);
        if (c.stored == -1) {
            // Reopening the store on the same folder, with -1 as the default, tells a stored 1
            // from nothing written.
            engine::SettingsStore::ResetForTests(settings.Path());
            EXPECT_EQ(engine::SettingsStore::GetInt(LightBulb::OnKey(id), -1), 1) << "written and flushed";
        }
        // All the cases place their bulb at the same point, so each one is removed before the
        // next.
        world.Destroy(&bulb->Owner());
        world.Step(Frame);
    }
}

TEST_F(LightBulbTest, APressOnItSwitchesItThroughTheInterfaceAndInCameraMode) {
    // The interface block covers the world around (1, 0.5).
    LightBulb* bulb = MakeBulb("Bulb1", {DeskX, 0.5f});
    ASSERT_TRUE(bulb->isOn);
    TapWorld({DeskX, 0.5f});
    EXPECT_FALSE(bulb->isOn) << "through the covering interface element";
    EXPECT_FALSE(Lit(bulb));

    auto* follow = world.FindByName("Camera")->AddComponent<CameraFollow>();
    follow->leftBoundary = world.FindByName("LeftBoundary");
    follow->rightBoundary = world.FindByName("RightBoundary");
    follow->ToggleCameraMode();
    TapWorld({DeskX, 0.5f});
    EXPECT_TRUE(bulb->isOn) << "in camera mode";
    follow->ToggleCameraMode();

    // The collider's radius is 0.4, so a press 0.6 from the centre misses by 0.2.
    TapWorld({DeskX + 0.6f, 0.5f});
    EXPECT_TRUE(bulb->isOn) << "a press beside it";
    MoveTo(ScreenOf({DeskX, 0.5f}));
    EXPECT_TRUE(bulb->isOn) << "only a press that begins on it";

    TapWorld({DeskX, 0.5f});
    EXPECT_FALSE(bulb->isOn);
    engine::SettingsStore::ResetForTests(settings.Path());
    EXPECT_EQ(engine::SettingsStore::GetInt(LightBulb::OnKey("Bulb1"), -1), 0) << "kept for the next run";
}

} // namespace
