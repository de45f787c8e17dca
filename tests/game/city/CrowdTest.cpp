/*
 * Spawns crowds over rows of points and checks their size, where replacements land, and how
 * citizens run, flee, freeze and die. A test makes a spawner, calls Init and then StartSpawn for a
 * standing crowd, and StartMoveEnemy where the citizens should run. Death takes a citizen off the
 * Enemies list and adds its replacement at the back, so the tests eat from the front and look at
 * the back for the newcomer. Where a replacement lands depends on the game mode and on the
 * position of the player object, both prepared by the base fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "CitizenSpawner.h"
#include "CityFixture.h"
#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "core/Tags.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/store/KeyValueStore.h"

namespace {

using city_test::kCitizenKinds;

// A level's spawner over a row of spawn points, with the crowd's surroundings.
class CrowdTest : public city_test::CrowdFixture {
protected:
    // Spawn points along x at the given positions.
    LevelSpawnEnemy& spawner(const std::vector<glm::vec3>& points, int maxEnemy = 100) {
        return testing_support::makeCitizenSpawner(
            scene(), points, {std::begin(kCitizenKinds), std::end(kCitizenKinds)}, maxEnemy);
    }
    // Point i stands at x = i * spacing, and the tests lean on this to turn an index into a place:
    // with the default spacing, point 20 is at x 400.
    static std::vector<glm::vec3> row(int n, float spacing = 20.0f, float height = 0.0f) {
        std::vector<glm::vec3> out;
        for (int i = 0; i < n; ++i) out.push_back({i * spacing, height, 0.0f});
        return out;
    }
    size_t activeCitizens() {
        size_t n = 0;
        // Templates are pooled under the last part of their path, so the five characters of
        // "City/" are cut off: "City/Citizen_Kid" is counted as "Citizen_Kid".
        for (const char* kind : kCitizenKinds) n += active(std::string(kind).substr(5));
        return n;
    }
    // Index of the spawn point within 5 units (horizontally) of p, or -1.
    static int pointNear(const LevelSpawnEnemy& s, glm::vec3 p) {
        // The first match in list order wins, so the answer is unambiguous only for points more
        // than 10 units apart. Height is ignored because citizens stand at 0 whatever the height
        // of their point, and the small margin absorbs rounding for a spawn exactly 5 units out.
        for (size_t i = 0; i < s.SpawnPoints().size(); ++i) {
            glm::vec3 q = s.SpawnPoints()[i]->position();
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) <= 5.0f + 1e-4f)
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(CrowdTest, TheCrowdKeepsMaxEnemyCitizensThroughAnyNumberOfMeals) {
    LevelSpawnEnemy& s = spawner(row(30));
    s.Init();
    ASSERT_EQ(s.SpawnPoints().size(), 30u);
    s.StartSpawn();
    EXPECT_EQ(s.AliveCount(), 100);
    EXPECT_EQ(activeCitizens(), 100u);
    s.StartMoveEnemy();
    // A generator of its own with a fixed seed, so choosing victims does not draw from the
    // engine's random numbers.
    engine::Random pick(99);
    for (int meal = 0; meal < 250; ++meal) {
        auto& list = s.Enemies();
        list[static_cast<size_t>(pick.range(0, static_cast<int>(list.size())))]->Death();
        // Only five of the 250 meals are followed by a frame, so the count has to hold even when
        // fifty citizens are eaten with no update in between.
        if (meal % 50 == 0) t.frames(1);
    }
    t.frames(2);
    EXPECT_EQ(s.AliveCount(), 100);
    EXPECT_EQ(s.Enemies().size(), 100u);
    EXPECT_EQ(activeCitizens(), 100u) << "every eaten citizen went back to the pool";
    std::set<std::string> ids;
    for (auto& e : s.Enemies()) ids.insert(e->CodeId);
    EXPECT_EQ(ids.size(), 100u) << "every life has its own key";
    size_t made = 0;
    for (const char* kind : kCitizenKinds) made += pools().instanceCount(std::string(kind).substr(5));
    // 100 first citizens and 250 replacements make 350 lives, played by fewer than 120 objects.
    EXPECT_LT(made, 120u) << "replacements reuse pooled citizens";
}

TEST_F(CrowdTest, DeathCountsOnceWithOneBiteEffectAndOneReplacement) {
    LevelSpawnEnemy& s = spawner(row(5), 10);
    s.Init();
    s.StartSpawn();
    s.StartMoveEnemy();
    EnemyController& victim = *s.Enemies().front();
    // A copy, since the key is renewed when a citizen runs again, while the list must be searched
    // for the old one.
    std::string key = victim.CodeId;
    victim.Death();
    victim.Death();
    EXPECT_TRUE(victim.IsDeath);
    // Had the replacement taken this same object it would be active again, so the check also shows
    // that the newcomer is a different one.
    EXPECT_FALSE(victim.gameObject().activeSelf()) << "back in the pool";
    EXPECT_EQ(active(PoolConstants::EnemyBite), 1u);
    EXPECT_EQ(s.Enemies().size(), 10u);
    for (auto& e : s.Enemies()) EXPECT_NE(e->CodeId, key) << "the eaten life left the list";
    EXPECT_TRUE(s.Enemies().back()->IsRunning()) << "the replacement runs at once";
}

TEST_F(CrowdTest, WithBloodOffTheBiteEffectIsTheBloodFreeOne) {
    SettingSave::BloodOff();
    LevelSpawnEnemy& s = spawner(row(3), 3);
    s.Init();
    s.StartSpawn();
    s.Enemies().front()->Death();
    EXPECT_EQ(active(PoolConstants::EnemyBite), 0u);
    EXPECT_EQ(active(PoolConstants::EnemyBiteNoBlood), 1u);
}

TEST_F(CrowdTest, TheNearDrawStartsAboveThePercentAndTakesTheFifteenNearestPoints) {
    LevelSpawnEnemy& s = spawner(row(40));
    s.Init();
    // Draws run from 0 to 99 and only those above 70 are near, which leaves 71 to 99: 29 draws in
    // a hundred.
    EXPECT_FALSE(s.IsNearDraw(0));
    EXPECT_FALSE(s.IsNearDraw(70)) << "a draw of exactly PercentSpawnNear spawns among all points";
    EXPECT_TRUE(s.IsNearDraw(71));
    EXPECT_TRUE(s.IsNearDraw(99));

    // Points stand 20 apart, so x 395 is 5 from point 20 at x 400 and 15 from point 19, with no
    // ties. The fifteenth nearest is point 27, 145 away; point 12 is 155 away and stays out, hence
    // 13 to 27 below.
    auto near = s.NearestSpawnPoints({395, 0, 0}, LevelSpawnEnemy::NearPointCount);
    ASSERT_EQ(near.size(), 15u);
    EXPECT_EQ(near.front(), s.SpawnPoints()[20].get()) << "nearest first";
    std::set<engine::Transform*> chosen(near.begin(), near.end());
    for (int i = 13; i <= 27; ++i)
        EXPECT_TRUE(chosen.count(s.SpawnPoints()[static_cast<size_t>(i)].get())) << i;

    // A grown monster's bite is passed over, so a replacement is not eaten as it arrives.
    auto clear = s.NearestSpawnPoints({395, 0, 0}, 3, 30.0f);
    // Points 19, 20 and 21 are 15, 5 and 25 units away and fall inside the 30, so the three
    // nearest left are 18, 22 and 17.
    ASSERT_EQ(clear.size(), 3u);
    for (engine::Transform* p : clear) EXPECT_GE(glm::distance(p->position(), glm::vec3(395, 0, 0)), 30.0f);
    EXPECT_EQ(s.NearestSpawnPoints({395, 0, 0}, 15, 1e6f).size(), 15u)
        << "none far enough: the nearest anyway";

    // Equal distances keep list order.
    auto tie = s.NearestSpawnPoints({10, 0, 0}, 2);
    // x 10 is 10 units from both point 0 and point 1.
    EXPECT_EQ(tie[0], s.SpawnPoints()[0].get());
    EXPECT_EQ(tie[1], s.SpawnPoints()[1].get());

    LevelSpawnEnemy& few = spawner(row(6));
    few.Init();
    EXPECT_EQ(few.NearestSpawnPoints({0, 0, 0}, 15).size(), 6u) << "fewer than 15: all of them";
}

TEST_F(CrowdTest, SpawnsStandAtHeightZeroWithinFiveUnitsOfAPoint) {
    // The points hang at height 25, so a citizen at exactly 0 shows that the point's height is not
    // carried over.
    LevelSpawnEnemy& s = spawner(row(10, 30.0f, 25.0f), 60);
    s.Init();
    s.StartSpawn();
    for (auto& e : s.Enemies()) {
        glm::vec3 p = e->transform().position();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_GE(pointNear(s, p), 0) << p.x << ", " << p.z;
    }
}

TEST_F(CrowdTest, CampaignReplacementsSpawnNearTheMonsterOnAboutTwentyNineDrawsInAHundred) {
    // 60 points far apart; the monster stands at the far end, next to points 45..59.
    LevelSpawnEnemy& s = spawner(row(60, 50.0f), 20);
    player->transform().setPosition({59 * 50.0f, 0, 0});
    s.Init();
    s.StartSpawn();
    s.StartMoveEnemy();
    int near = 0;
    const int meals = 2000;
    for (int i = 0; i < meals; ++i) {
        s.Enemies().front()->Death();
        // The newcomer is at the back of the list as soon as Death returns, so no frame is needed
        // between meals.
        if (pointNear(s, s.Enemies().back()->transform().position()) >= 45) ++near;
    }
    // Near draws: 29 in 100; the other 71 land among all 60 points, a quarter of them near anyway.
    double expected = 0.29 + 0.71 * 15.0 / 60.0;
    // That is 0.29 + 0.1775 = 0.4675. With 2000 meals the standard deviation is about 0.011, so
    // the margin of 0.04 is over three times as wide.
    EXPECT_NEAR(static_cast<double>(near) / meals, expected, 0.04);
}

TEST_F(CrowdTest, MultiplayerReplacementsAlwaysSpawnNearTheMonster) {
    // The mode is shared by the whole process. TearDown puts Campaign back, or the tests after
    // this one would run in the wrong mode.
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    LevelSpawnEnemy& s = spawner(row(60, 50.0f), 20);
    player->transform().setPosition({0, 0, 0});
    s.Init();
    s.StartSpawn();
    s.StartMoveEnemy();
    for (int i = 0; i < 200; ++i) {
        s.Enemies().front()->Death();
        // With the monster at x 0 the fifteen nearest points are 0 to 14.
        EXPECT_LT(pointNear(s, s.Enemies().back()->transform().position()), 15);
    }
}

TEST_F(CrowdTest, StandingCitizensNeitherWanderNorFleeUntilTheMatchStarts) {
    LevelSpawnEnemy& s = spawner({{0, 0, 0}}, 5);
    s.Init();
    s.StartSpawn();
    t.seconds(1.0f);
    for (auto& e : s.Enemies()) {
        EXPECT_FALSE(e->IsRunning());
        EXPECT_FALSE(e->IsFlee) << "the monster stands right among them";
        EXPECT_FALSE(e->IsDeath);
    }
    // The monster has stood at the origin all along, so starting the movement is the only thing
    // that can set the citizens fleeing.
    s.StartMoveEnemy();
    t.seconds(0.15f);
    for (auto& e : s.Enemies()) {
        EXPECT_TRUE(e->IsRunning());
        EXPECT_TRUE(e->IsFlee);
    }
    player->transform().setPosition({500, 0, 0});
    t.seconds(0.15f);
    for (auto& e : s.Enemies()) EXPECT_FALSE(e->IsFlee) << "the monster walked away";
}

TEST_F(CrowdTest, StaticFreezesCitizensForGood) {
    LevelSpawnEnemy& s = spawner(row(3), 4);
    s.Init();
    s.StartSpawn();
    s.StartMoveEnemy();
    for (auto& e : s.Enemies()) e->Static();
    for (auto& e : s.Enemies()) {
        EXPECT_TRUE(e->IsDeath);
        EXPECT_FALSE(e->IsRunning());
        EXPECT_TRUE(e->gameObject().activeSelf()) << "a frozen citizen stays in the scene";
    }
    EnemyController& frozen = *s.Enemies().front();
    // IsDeath is already true here, as it is for a citizen bitten twice, and in both cases Death
    // must change nothing.
    frozen.Death();
    EXPECT_TRUE(frozen.gameObject().activeSelf()) << "a frozen citizen cannot be eaten";
    EXPECT_EQ(active(PoolConstants::EnemyBite), 0u);
    EXPECT_EQ(activeCitizens(), 4u) << "and is not replaced";
    t.seconds(6.0f);
    for (auto& e : s.Enemies()) EXPECT_FALSE(e->IsFlee);
}

TEST_F(CrowdTest, TheNearestLivingCitizenIsNeverADeadOne) {
    LevelSpawnEnemy& s = spawner({{0, 0, 0}}, 3);
    s.Init();
    s.StartSpawn();
    auto& list = s.Enemies();
    // The crowd was never set moving, so the citizens stay where they are put, at 1, 5 and 9 units
    // from the rival at the origin.
    list[0]->transform().setPosition({1, 0, 0});
    list[1]->transform().setPosition({5, 0, 0});
    list[2]->transform().setPosition({9, 0, 0});
    engine::Transform& rival = scene().createObject("Rival").transform();
    EXPECT_EQ(s.GetEnemyPosition(rival), &list[0]->transform());
    // Static marks a citizen dead but leaves it on the list, so the search itself has to pass it
    // over.
    list[0]->Static();
    EXPECT_EQ(s.GetEnemyPosition(rival), &list[1]->transform()) << "the nearest one is frozen";
    list[1]->Static();
    list[2]->Static();
    EXPECT_EQ(s.GetEnemyPosition(rival), nullptr);
}

TEST_F(CrowdTest, RemovingAnUnknownKeyLeavesTheListAndEveryRunRenewsTheKey) {
    LevelSpawnEnemy& s = spawner(row(2), 3);
    s.Init();
    s.StartSpawn();
    s.RemoveEnemyFromList("not-a-citizen");
    EXPECT_EQ(s.Enemies().size(), 3u);
    EnemyController& e = *s.Enemies().front();
    e.Run();
    std::string first = e.CodeId;
    // 32 hex digits and 4 dashes. The groups start 8-4-4, which puts the first dash at index 8 and
    // the version digit at index 14.
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first[8], '-');
    EXPECT_EQ(first[14], '4') << "a random (version 4) GUID";
    e.Run();
    EXPECT_NE(e.CodeId, first);
    // Only the current key finds the citizen; the one from the first run is out of date by now.
    s.RemoveEnemyFromList(e.CodeId);
    EXPECT_EQ(s.Enemies().size(), 2u);
}

TEST_F(CrowdTest, OnlyTheLastAnimationRequestWithinFiveHundredthsOfASecondPlays) {
    LevelSpawnEnemy& s = spawner(row(1), 1);
    s.Init();
    s.StartSpawn();
    EnemyController& e = *s.Enemies().front();
    auto* crowd = e.gameObject().getComponentInChildren<engine::CrowdAnimator>();
    ASSERT_NE(crowd, nullptr);
    // Six frames are 0.1 s, twice the 0.05 s that a request waits, so the first request has been
    // played before the test makes its own.
    t.frames(6);
    EXPECT_EQ(crowd->clipIndex(), 0);
    e.PlayAnimation(1);
    t.frames(1);
    e.PlayAnimation(0);
    t.frames(6);
    EXPECT_EQ(crowd->clipIndex(), 0) << "the idle request replaced the run request";
    e.PlayAnimation(1);
    t.frames(1);
    EXPECT_EQ(crowd->clipIndex(), 0) << "the switch waits 0.05 s";
    t.frames(5);
    EXPECT_EQ(crowd->clipIndex(), 1);
}

}  // namespace
