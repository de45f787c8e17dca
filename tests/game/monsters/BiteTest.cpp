#include <gtest/gtest.h>

#include <vector>

#include "MonsterBuilder.h"
#include "MonsterFixture.h"
#include "city/EnemyController.h"

namespace {

using BiteTest = MonsterFixture;

TEST(BiteRewardTest, AKillerGainsAThirdOfTheVictimsMealsRounded) {
    struct Row {
        int meals, reward;
    };
    for (Row r : {Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{7, 2}, Row{8, 3}, Row{9, 3}, Row{100, 33}})
        EXPECT_EQ(DinoAttack::KillReward(r.meals), r.reward) << r.meals << " meals";
}

TEST_F(BiteTest, OnlyStrictlyLowerLevelsAreBitten) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f, 0.0f, 1.5f));
    rival.object->transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    player.profile->NextLevel(4);
    rival.profile->NextLevel(4);
    test.frames(5);  // level 5 against level 5: neither bites
    EXPECT_FALSE(player.profile->IsDeath);
    EXPECT_FALSE(rival.profile->IsDeath);
    EXPECT_FALSE(player.animator->getBool("IsBite"));

    std::vector<std::pair<bool, bool>> kills;
    player.profile->OnKillRivalCallback.Add([&](bool mine, bool bomb) { kills.emplace_back(mine, bomb); });
    rival.profile->UpdateTotalEnemy(7);
    EXPECT_EQ(rival.profile->CurrentLevel, 5);
    player.profile->NextLevel(1);
    const int before = player.profile->TotalEnemy;
    test.frames(1);
    EXPECT_TRUE(rival.profile->IsDeath);
    EXPECT_EQ(player.profile->TotalEnemy, before + 2);  // 7 meals pay 2
    EXPECT_EQ(rival.profile->ProfileKiller.get(), player.profile);
    EXPECT_EQ(kills, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(BiteTest, AnImmortalVictimPaysNothingAndRaisesNoKill) {
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f));
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f, 0.0f, 1.5f));
    rival.profile->NextLevel(3);
    player.profile->UpdateTotalEnemy(5);
    player.controller->ImmortalByTime(10.0f);
    int kills = 0;
    rival.profile->OnKillRivalCallback.Add([&](bool, bool) { ++kills; });
    test.frames(3);
    EXPECT_FALSE(player.profile->IsDeath);
    EXPECT_EQ(rival.profile->TotalEnemy, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_FALSE(player.profile->ProfileKiller);
}

TEST_F(BiteTest, CitizensInReachAreEatenOnceAndCountTheirWorth) {
    TestMonster rival = makeMonster(scene(), 2, glm::vec3(0.0f), 0, 100);
    EnemyController& worker = citizen(glm::vec3(0.0f, 0.5f, 1.8f), 3);
    test.frames(3);
    EXPECT_TRUE(worker.IsDeath);
    EXPECT_EQ(rival.profile->TotalEnemy, 3);

    // Dead monsters do not bite.
    rival.profile->IsDeath = true;
    rival.animator->setBool("IsBite", true);
    test.frames(2);
    EXPECT_TRUE(rival.animator->getBool("IsBite"));
}

TEST_F(BiteTest, TheReachFollowsTheSizeOfTheNewLevel) {
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f));
    test.frames(1);
    EXPECT_FLOAT_EQ(rival.attack->BiteRadius(), 1.5f);
    rival.profile->NextLevel(5);  // level 6: scale 2
    EXPECT_FLOAT_EQ(rival.attack->BiteRadius(), 3.0f);
}

}  // namespace
