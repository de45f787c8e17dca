// The login calendar's table and stored state.
#include <gtest/gtest.h>

#include "SaveFixture.h"
#include "data/LoginRewardModels.h"

namespace {

class LoginRewardModelsTest : public SaveFixture {};

// Walks the whole calendar in both directions, from day to reward and from reward value back to
// day.
TEST_F(LoginRewardModelsTest, FiveDaysOfMeatThenTheFourLoginMonsters) {
    using GameEnum::RewardType;
    struct Row {
        int day;
        RewardType type;
        int value;
    };
    const Row rows[] = {{1, RewardType::Meat, 1000},
                        {2, RewardType::Dino, 2},
                        {3, RewardType::Dino, 4},
                        {4, RewardType::Dino, 9},
                        {5, RewardType::Dino, 13}};
    for (const Row& r : rows) {
        const LoginRewardConfig* c = LoginRewardModels::GetLoginRewardConfig(r.day);
        ASSERT_NE(c, nullptr) << r.day;
        EXPECT_EQ(c->RewardType, r.type) << r.day;
        EXPECT_EQ(c->Value, r.value) << r.day;
        // The reverse lookup is given only the value, not the reward type. It works because 1000,
        // 2, 4, 9 and 13 are all different; a repeated value would make the day ambiguous.
        EXPECT_EQ(LoginRewardModels::GetLoginRewardConfigByValue(r.value)->Day, r.day);
    }
    // Days and values outside the table give null, so callers must check before use.
    EXPECT_EQ(LoginRewardModels::GetLoginRewardConfig(6), nullptr);
    EXPECT_EQ(LoginRewardModels::GetLoginRewardConfigByValue(7), nullptr);
}

// A fresh document is at day 0, before the calendar starts, so one NextDay is needed to reach day
// 1. IsNotify answers true once the current day is claimed and false while it is still open.
TEST_F(LoginRewardModelsTest, TheBadgeFollowsTheCurrentDayAndTheCalendarEndsAfterDayFive) {
    EXPECT_EQ(LoginRewardModels::GetData().Day, 0);
    LoginRewardModels::NextDay();
    EXPECT_FALSE(LoginRewardModels::IsNotify()) << "day 1 unclaimed";
    LoginRewardModels::Claim(1);
    EXPECT_TRUE(LoginRewardModels::IsNotify());
    // Three steps lead from day 1 to day 4. Day 1 stays claimed, but the badge depends on day 4.
    for (int d = 2; d <= 4; ++d) LoginRewardModels::NextDay();
    EXPECT_FALSE(LoginRewardModels::IsNotify()) << "day 4 unclaimed";
    EXPECT_TRUE(LoginRewardModels::IsClaim(1));
    EXPECT_FALSE(LoginRewardModels::IsClaim(2));
    LoginRewardModels::NextDay();
    EXPECT_FALSE(LoginRewardModels::IsMaxDay()) << "day 5";
    // IsMaxDay turns true only past the last reward: false on day 5, true on day 6.
    LoginRewardModels::NextDay();
    EXPECT_TRUE(LoginRewardModels::IsMaxDay()) << "day 6";
    VumSave::Unload();
    EXPECT_EQ(LoginRewardModels::GetData().Day, 6);
    // Only the claimed day is stored; days passed without a claim leave no entry.
    EXPECT_EQ(*LoginRewardModels::GetData().DayOwners, std::vector<int32_t>{1});
}

}  // namespace
