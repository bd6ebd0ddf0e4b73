// What the tutorial's flags let through: each flag against each way of moving the character, and the
// two calls that advance the tutorial.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/game/House/FakeRoomTutorial.h"
#include "tests/game/House/HouseFixture.h"

namespace {

enum class Flag { None, Transitioning, Walk, PC, InPc };
enum class Input { Bed, Desk, DeskUnderInterface, SettingsOverDesk, Window, LampPC, HoldRight };

const char* Name(Flag f) {
    switch (f) {
    case Flag::None:
        return "None";
    case Flag::Transitioning:
        return "Transitioning";
    case Flag::Walk:
        return "Walk";
    case Flag::PC:
        return "PC";
    case Flag::InPc:
        return "InPc";
    }
    return "";
}

const char* Name(Input i) {
    switch (i) {
    case Input::Bed:
        return "Bed";
    case Input::Desk:
        return "Desk";
    case Input::DeskUnderInterface:
        return "DeskUnderInterface";
    case Input::SettingsOverDesk:
        return "SettingsOverDesk";
    case Input::Window:
        return "Window";
    case Input::LampPC:
        return "LampPC";
    case Input::HoldRight:
        return "HoldRight";
    }
    return "";
}

// gtest prints the cases by these names rather than as bytes.
void PrintTo(Flag f, std::ostream* os) {
    *os << Name(f);
}
void PrintTo(Input i, std::ostream* os) {
    *os << Name(i);
}

void Raise(FakeRoomTutorial& tutorial, Flag flag) {
    tutorial.transitioning = flag == Flag::Transitioning;
    tutorial.walk = flag == Flag::Walk;
    tutorial.pc = flag == Flag::PC;
    tutorial.inPc = flag == Flag::InPc;
}

// Whether the input moves the character under the flag.
bool Moves(Flag flag, Input input) {
    // The hold buttons answer to no flag: the tutorial shows them only when the player may walk.
    if (input == Input::HoldRight) return true;
    switch (flag) {
    case Flag::None:
        return input == Input::Bed || input == Input::Desk || input == Input::Window ||
               input == Input::LampPC;
    case Flag::PC:
        return input == Input::Desk || input == Input::DeskUnderInterface || input == Input::LampPC;
    default:
        return false;
    }
}

class TutorialFlags : public HouseFixture, public ::testing::WithParamInterface<std::tuple<Flag, Input>> {
protected:
    static constexpr float LampX = -2.0f;
    FakeRoomTutorial* tutorial = nullptr;
    engine::SceneObject* gear = nullptr;

    void SetUp() override {
        HouseFixture::SetUp();
        using namespace engine;
        // Furniture that is not the desk but whose name says PC, and a settings control over the desk.
        SceneObject* lamp = world.CreateObject("LampPC");
        lamp->SetLayer(LayerMask::DetectingFurniture);
        lamp->SetPosition({LampX, 1, 0});
        lamp->AddComponent<BoxCollider2D>()->size = {1, 1};
        lamp->AddComponent<CountingFurniture>();
        gear = world.CreateObject("Gear", uiBlock);
        gear->SetTag("SettingsButton");
        gear->GetOrAddComponent<RectTransform>()->Stretch();
        gear->AddComponent<Image>();
        gear->SetActive(false);
        tutorial = world.CreateObject("Tutorial")->AddComponent<FakeRoomTutorial>();
        Raise(*tutorial, std::get<0>(GetParam()));
    }
    void Tap(engine::Vec2 screen) {
        Press(screen);
        Release(screen);
    }
    void Hold(float seconds) {
        const engine::Vec2 right{1220, 60};
        Press(right);
        StepSeconds(seconds);
        Release(right);
    }
};

TEST_P(TutorialFlags, LetThroughOnlyWhatThePhaseAllows) {
    const auto [flag, input] = GetParam();
    switch (input) {
    case Input::Bed:
        Tap(ScreenOf({BedX, -1}));
        break;
    case Input::Desk:
        Tap(ScreenOf({DeskX, -1}));
        break;
    case Input::DeskUnderInterface:
        Tap(ScreenOf({DeskX, 0}));
        break;
    case Input::SettingsOverDesk:
        gear->SetActive(true);
        Tap(ScreenOf({DeskX, 0}));
        break;
    case Input::Window:
        Tap(ScreenOf({WindowX, 1}));
        break;
    case Input::LampPC:
        Tap(ScreenOf({LampX, 1}));
        break;
    case Input::HoldRight:
        Hold(0.3f);
        break;
    }
    StepSeconds(0.2f);
    const bool moved = pm->IsGoingToFurniture() || X() != 0.0f;
    EXPECT_EQ(moved, Moves(flag, input));
    EXPECT_EQ(tutorial->pcCompletions, 0);
    if (input == Input::HoldRight) {
        // Only the walk phase hears of it, and only once in the controller's life.
        Hold(0.3f);
        EXPECT_EQ(tutorial->groundClicks, flag == Flag::Walk ? 1 : 0);
    } else {
        EXPECT_EQ(tutorial->groundClicks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TutorialFlags,
    ::testing::Combine(::testing::Values(Flag::None, Flag::Transitioning, Flag::Walk, Flag::PC, Flag::InPc),
                       ::testing::Values(Input::Bed, Input::Desk, Input::DeskUnderInterface,
                                         Input::SettingsOverDesk, Input::Window, Input::LampPC,
                                         Input::HoldRight)),
    [](const ::testing::TestParamInfo<std::tuple<Flag, Input>>& info) {
        return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
    });

// Any furniture's panel ends the desk phase; no other phase hears of a panel.
using TutorialPanels = HouseFixture;

TEST_F(TutorialPanels, AFurniturePanelEndsOnlyTheDeskPhase) {
    auto* tutorial = world.CreateObject("Tutorial")->AddComponent<FakeRoomTutorial>();
    for (Flag flag : {Flag::None, Flag::Transitioning, Flag::Walk, Flag::PC, Flag::InPc}) {
        SCOPED_TRACE(Name(flag));
        Raise(*tutorial, flag);
        tutorial->pcCompletions = 0;
        bedPanel->SetActive(false);
        bed->OpenUI();
        EXPECT_TRUE(bedPanel->ActiveSelf());
        EXPECT_EQ(tutorial->pcCompletions, flag == Flag::PC ? 1 : 0);
    }
}

} // namespace
