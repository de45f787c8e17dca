/*
 * Checks whom a monster's bite kills, what the kill pays and how far the bite reaches. The tests
 * place monsters and citizens within reach, set their levels and run a few frames, since the bite
 * acts as the frames run; the results are then read from the profiles. Monsters start at level 1
 * and NextLevel adds to that. The last test repeats the check with shipped templates, where the
 * body's collider decides where a citizen can stand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MonsterBuilder.h"
#include "MonsterFixture.h"
#include "city/EnemyController.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace {

using BiteTest = MonsterFixture;

TEST(BiteRewardTest, AKillerGainsAThirdOfTheVictimsMealsRounded) {
    struct Row {
        int meals, reward;
    };
    // The rows sit on both sides of the rounding: 7 / 3 = 2.33 pays 2, while 8 / 3 = 2.67 pays 3.
    // A third never lands on a half, so ties do not arise.
    for (Row r : {Row{0, 0}, Row{1, 0}, Row{2, 1}, Row{3, 1}, Row{7, 2}, Row{8, 3}, Row{9, 3}, Row{100, 33}})
        EXPECT_EQ(DinoAttack::KillReward(r.meals), r.reward) << r.meals << " meals";
}

TEST_F(BiteTest, OnlyStrictlyLowerLevelsAreBitten) {
    TestMonster player = makeMonster(scene(), 0, glm::vec3(0.0f));
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f, 0.0f, 1.5f));
    // Turned half round to face the player, so the rival is equally able to bite and the equal
    // levels are what holds both back.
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
    // Seven meals must leave the level at 5; had they raised it, the single level given to the
    // player next would no longer put it ahead.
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
    // Five meals would pay 5 / 3 = 1.67, rounded to 2, so a total of 0 below shows that nothing
    // was paid and not that there was nothing to pay.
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
    // Three frames pass within reach, but the worth of 3 is counted once, not once a frame.
    EXPECT_EQ(rival.profile->TotalEnemy, 3);

    // Dead monsters do not bite.
    rival.profile->IsDeath = true;
    // The flag is raised by hand: if it is still up after two frames, the dead monster's bite has
    // stopped updating it.
    rival.animator->setBool("IsBite", true);
    test.frames(2);
    EXPECT_TRUE(rival.animator->getBool("IsBite"));
}

TEST_F(BiteTest, TheReachFollowsTheSizeOfTheNewLevel) {
    TestMonster rival = makeMonster(scene(), 1, glm::vec3(0.0f));
    test.frames(1);
    EXPECT_FLOAT_EQ(rival.attack->BiteRadius(), 1.5f);
    rival.profile->NextLevel(5);  // level 6: scale 2
    // Read with no frame in between, so the level change itself must update the reach: 1.5 * 2 =
    // 3.
    EXPECT_FLOAT_EQ(rival.attack->BiteRadius(), 3.0f);
}

// The shipped monsters of each body family, grown to levels 1, 10, 20 and 25: a child and an adult
// standing against the monster's front or its flank are eaten.
TEST_F(BiteTest, AGrownMonsterEatsACitizenStandingAtItsFeet) {
    struct Place {
        const char* where;
        float side, front;  // in units of the monster's half width and front reach, plus a body radius
    };
    const Place places[] = {{"front", 0.0f, 1.0f}, {"left flank", -1.0f, 0.0f}, {"right flank", 1.0f, 0.0f}};
    for (const char* monster :
         {"Monsters/Dino_0", "Monsters/Dino_2", "Monsters/Dino_7", "Monsters/Rival_4"}) {
        for (int level : {1, 10, 20, 25}) {
            for (const char* citizenPath : {"City/Citizen_Kid", "City/Citizen_Office"}) {
                for (const Place& place : places) {
                    SCOPED_TRACE(std::string(monster) + " at level " + std::to_string(level) + ", " +
                                 citizenPath + " at its " + place.where);
                    engine::GameObject& o =
                        scene().instantiate(*test.engine.resources().loadTemplate(monster));
                    DinoController& dino = *o.getComponent<DinoController>();
                    dino.Init(user(1), config(1, 10));
                    test.frames(1);
                    // A new monster is at level 1, so reaching level 25 takes 24 more.
                    dino.DinoProfile->NextLevel(level - 1);
                    ASSERT_EQ(dino.DinoProfile->CurrentLevel, level);

                    const engine::BoxCollider& box = *o.getComponent<engine::BoxCollider>();
                    // The collider's size and centre are in local units, so they are multiplied by
                    // the scale, which must be read after the monster has grown.
                    const float scale = o.transform().localScale().x;
                    const float halfWidth = box.size().x * 0.5f * scale;
                    const float front = (box.center().z + box.size().z * 0.5f) * scale;
                    const float body = 0.5f;
                    // Puts the citizen's body against the collider: with a half width of 2, a
                    // flank place is at x = 2.5 or -2.5, level with the box centre. The monster's
                    // own position is not added, so this relies on it standing unturned at the
                    // origin.
                    glm::vec3 at(place.side * (halfWidth + body), 0.0f,
                                 place.front > 0.0f ? front + body : box.center().z * scale);
                    engine::GameObject& c =
                        scene().instantiate(*test.engine.resources().loadTemplate(citizenPath));
                    c.transform().setPosition(at);
                    EnemyController& citizen = *c.getComponent<EnemyController>();
                    test.frames(2);
                    EXPECT_TRUE(citizen.IsDeath);
                    EXPECT_GE(dino.DinoProfile->TotalEnemy, 1);
                    // Both are removed and a frame run before the next combination, or a leftover
                    // monster could eat the next citizen.
                    o.destroy();
                    c.destroy();
                    test.frames(1);
                }
            }
        }
    }
}

}  // namespace
