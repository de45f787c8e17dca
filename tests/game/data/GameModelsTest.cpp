/*
 * Checks the player's counters and profile fields, whose setters change the loaded document and
 * save it. Most of these setters add to a value rather than replace it, so the expected numbers
 * are running totals.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SaveFixture.h"
#include "data/GameModels.h"

namespace {

using GameModelsTest = SaveFixture;

// SetMeat takes a change, not a new total: 300 - 1000 stops at 0, then 500 - 200 leaves 300.
// Adding the largest int twice must stay at that limit, as signed overflow would be undefined.
TEST_F(GameModelsTest, MeatNeverGoesBelowZeroNorWraps) {
    GameModels::SetMeat(300);
    GameModels::SetMeat(-1000);
    EXPECT_EQ(GameModels::GetGameData().Meat, 0);
    EXPECT_NE(stored().find(R"("Meat":0)"), std::string::npos);
    GameModels::SetMeat(500);
    GameModels::SetMeat(-200);
    EXPECT_EQ(GameModels::GetGameData().Meat, 300);
    GameModels::SetMeat(std::numeric_limits<int>::max());
    GameModels::SetMeat(std::numeric_limits<int>::max());
    EXPECT_EQ(GameModels::GetGameData().Meat, std::numeric_limits<int>::max());
}

TEST_F(GameModelsTest, MaxLevelStopsAtSeventyWithoutWriting) {
    // Starting at 69 lets one call reach the cap of 70.
    GameModels::GetGameData().MaxLevel = 69;
    GameModels::SetMaxLevel();
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 70);
    const std::string at70 = stored();
    EXPECT_NE(at70.find(R"("MaxLevel":70)"), std::string::npos);

    // A change made in memory only shows whether the next call writes.
    GameModels::GetGameData().Meat = 77;
    GameModels::SetMaxLevel();
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 70);
    EXPECT_EQ(stored(), at70);
}

TEST_F(GameModelsTest, EveryChangeIsSavedAtOnce) {
    GameModels::SetUserName("Kong");
    GameModels::SetCountryCode("fr");
    GameModels::SetTotalPlay();
    GameModels::SetTotalPlay();
    GameModels::SetTotalWin();
    // Kills add up, 41 + 1 = 42, while the play and win setters take no argument and add one per
    // call.
    GameModels::SetTotalKills(41);
    GameModels::SetTotalKills(1);
    VumSave::Unload();  // read back what the store holds
    const GameData& d = GameModels::GetGameData();
    EXPECT_EQ(d.UserName, "Kong");
    EXPECT_EQ(d.CountryCode, "fr");
    EXPECT_EQ(d.IoTotalPlay, 2);
    EXPECT_EQ(d.IoTotalWin, 1);
    EXPECT_EQ(d.IoTotalKill, 42);
}

}  // namespace
