// The seeded save the e2e runs start from must stay what a fresh game writes, but for the tutorial's
// mark: otherwise those runs would test a game no new player sees.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "game/Data/SaveData.h"
#include "scenes/Room.h"
#include "tests/e2e/SeededSave.h"

TEST(SeededSave, IsAFreshRecordInTheBedThatHasSeenTheTutorial) {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(e2etest::SeenTutorialSave(), text));
    auto fixture = SaveDataFromText(text);
    ASSERT_TRUE(fixture) << "the strict reader refuses the fixture";

    SaveData fresh;
    fresh.Player.Position = {scenes::BedX, -0.05f, 0.0f};
    fresh.Player.CameraPosition = {scenes::BedX, 0.0f, -10.0f};
    fresh.HasSeenTutorial = true;
    EXPECT_EQ(SaveDataToText(*fixture), SaveDataToText(fresh));
}
