// The atom bombs of a flee-bomb level: the spawner's ticks, the aim, the bomb sizes, the blast by
// size, the player's own monster in the blast, and the spawner waiting while the revive is offered.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "HazardFixture.h"
#include "city/Vehicle.h"
#include "city/VehicleTraffic.h"
#include "city/hazards/Item_AtomBomb.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "city/hazards/LevelSpawnAtomBomb.h"
#include "core/PoolUtils.h"
#include "engine/core/Pool.h"
#include "match/missions/PanelModeUI.h"
#include "match/results/PopupRevive.h"
#include "services/AdsRewardID.h"

namespace {

using hazard_test::HazardTest;
using hazard_test::levelJson;

// The target becomes the mission's MaxValue. Its default of 10 is above the number of bombs these
// levels drop, so a test about the spawner does not reach the mission's goal; the tests that need
// a lower one pass it.
std::string bombLevel(int maxSpawn, float timeSpawn, int target = 10) {
    return levelJson("FleeBomb",
                     R"({"type": "LevelSpawnAtomBomb", "MaxSpawn": )" + std::to_string(maxSpawn) +
                         R"(, "TimeSpawn": )" + std::to_string(timeSpawn) + "},",
                     "", target);
}

std::vector<Item_AtomBomb_Warning*> warnings(testing_support::TestEngine& t) {
    return t.scene().findObjectsOfType<Item_AtomBomb_Warning>();
}

// Each offset is 5 times the matching part of u: x is 10 + 5 * 0.6 = 13 and z is -4 + 5 * -0.8 =
// -8. The height is 0.1 in every case, so neither the monster's 2.0 nor the 0.9 in u counts.
TEST(AtomBombAim, ScattersFromTheSixtyFirstDraw) {
    const glm::vec3 monster(10.0f, 2.0f, -4.0f);
    const glm::vec3 u(0.6f, 0.9f, -0.8f);
    EXPECT_EQ(LevelSpawnAtomBomb::Aim(monster, 0, u), glm::vec3(10.0f, 0.1f, -4.0f));
    EXPECT_EQ(LevelSpawnAtomBomb::Aim(monster, 60, u), glm::vec3(10.0f, 0.1f, -4.0f))
        << "r = 60 aims exactly";
    EXPECT_EQ(LevelSpawnAtomBomb::Aim(monster, 61, u), glm::vec3(13.0f, 0.1f, -8.0f))
        << "r = 61 scatters by 5 U";
    EXPECT_EQ(LevelSpawnAtomBomb::Aim(monster, 99, u), glm::vec3(13.0f, 0.1f, -8.0f));
}

TEST_F(HazardTest, BombsFallEveryTimeSpawnSecondsThenTheSpawnerEnds) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, bombLevel(3, 10.0f));
    // Kept alive so every tick drops its bomb.
    gm.Dino->ItemImmortal(1000.0f);
    auto& spawner = LevelSpawnAtomBomb::Instance();
    int exploded = 0;
    mine(gm).FleeBombCallback.Add([&] { ++exploded; });
    std::set<float> sizes;
    // Adds the bombs still falling to those that have exploded, so the total does not drop when a
    // bomb goes off. At the second tick that is one exploded and one falling, which makes 2.
    auto released = [&] {
        int n = 0;
        for (Item_AtomBomb* b : t.scene().findObjectsOfType<Item_AtomBomb>()) n += b->IsDrop() ? 1 : 0;
        return n + exploded;
    };
    // Stops just short of the first tick at 10 s. Each pass of the loop then steps 0.3 s over a
    // tick and 9.7 s on to just before the next, so the checks fall at about 10.1, 20.1 and 30.1
    // s.
    t.seconds(9.8f);
    EXPECT_EQ(released(), 0);
    EXPECT_TRUE(warnings(t).empty());
    for (int tick = 1; tick <= 3; ++tick) {
        t.seconds(0.3f);
        EXPECT_EQ(released(), tick) << "bomb " << tick << " released at " << tick * 10 << " s";
        ASSERT_FALSE(warnings(t).empty());
        for (Item_AtomBomb_Warning* w : warnings(t)) {
            // The circle's scale shows the size drawn for the bomb. The sizes are gathered here
            // and checked at the end: whole numbers from 3 to 7.
            sizes.insert(w->CircleWarning->localScale().x);
            EXPECT_FLOAT_EQ(w->transform().position().y, 0.1f);
        }
        // Checked about 0.1 s after the release, when a bomb has had little time to fall from 30.
        for (Item_AtomBomb* b : t.scene().findObjectsOfType<Item_AtomBomb>())
            EXPECT_GT(b->transform().position().y, 25.0f) << "released from 30";
        t.seconds(9.7f);
    }
    EXPECT_FALSE(spawner.isRoutineRunning("SpawnAtomBombRoutine")) << "three bombs, then the spawner ends";
    // Gives the last bomb time to land, since the spawner's routine ends without waiting for the
    // test to count the explosion.
    t.seconds(15.0f);
    EXPECT_EQ(exploded, 3) << "every bomb explodes once";
    EXPECT_TRUE(warnings(t).empty()) << "each warning goes back to the pool with its bomb";
    for (float s : sizes) {
        EXPECT_GE(s, 3.0f);
        EXPECT_LE(s, 7.0f);
        EXPECT_EQ(s, std::floor(s));
    }
}

TEST_F(HazardTest, ANegativeMaxSpawnDropsNothing) {
    testing_support::TestEngine t(content.root());
    start(t, bombLevel(-2, 1.0f));
    auto& spawner = LevelSpawnAtomBomb::Instance();
    // The routine does start with a negative count; it ends at its first tick, 1 s in, without
    // placing a warning.
    EXPECT_TRUE(spawner.isRoutineRunning("SpawnAtomBombRoutine"));
    t.seconds(1.2f);
    EXPECT_FALSE(spawner.isRoutineRunning("SpawnAtomBombRoutine"));
    EXPECT_TRUE(warnings(t).empty());
}

// A bomb of size s dropped at the origin, away from the monster; cars stand at 2, 3 and 4 units.
struct BlastCase {
    // Passed to Drop; the blast sphere has half of this as its radius.
    float size;
    std::vector<bool> destroyed;  // the cars at 2, 3, 4 (closest points at 1, 2, 3)
};

class BombBlastTest : public HazardTest, public ::testing::WithParamInterface<BlastCase> {};

// The cars stand in a row at x = -22, -23 and -24, and the bomb drops at x = -20, so each car's
// near side is one unit closer than its centre. The monster starts at the origin, well out of
// reach.
TEST_P(BombBlastTest, DestroysWhatTheSphereOfHalfItsSizeReaches) {
    testing_support::TestEngine t(content.root());
    std::string cars;
    for (int d = 2; d <= 4; ++d)
        cars += R"({"name": "Car)" + std::to_string(d) + R"(", "template": "City/Car_Red", "position": [)" +
                std::to_string(-20 - d) + R"(, 0, 0]},)";
    GameManager& gm = start(t, levelJson("KillCitizen", "", cars));
    // Parked: a car driving off would leave the sphere it stands in.
    for (VehicleTraffic* traffic : t.scene().findObjectsOfType<VehicleTraffic>()) traffic->setEnabled(false);
    int exploded = 0;
    mine(gm).FleeBombCallback.Add([&] { ++exploded; });
    // Comes from the scene's pool, so the scene must have been started first. No spawner takes
    // part: the test picks the size and a drop height of only 3, which is why 1.5 s is enough for
    // the blast.
    auto* bomb = Tavrik::PoolUtils::Spawn<Item_AtomBomb>("Item_AtomBomb", glm::vec3(-20.0f, 3.0f, 0.0f),
                                                         glm::quat(1, 0, 0, 0));
    ASSERT_NE(bomb, nullptr);
    bomb->Drop(GetParam().size);
    t.seconds(1.5f);
    EXPECT_EQ(exploded, 1) << "reported even when the blast hits nothing";
    for (int d = 2; d <= 4; ++d) {
        const Vehicle* car = t.scene().find("Car" + std::to_string(d))->getComponent<Vehicle>();
        EXPECT_EQ(car->IsDeath, GetParam().destroyed[static_cast<size_t>(d - 2)])
            << "size " << GetParam().size << ", car at " << d;
    }
    EXPECT_FALSE(mine(gm).IsDeath) << "the monster stood far away";
}

// The radii are 1.5, 2.5 and 3.5 against near sides at 1, 2 and 3, so each larger size reaches
// exactly one more car.
INSTANTIATE_TEST_SUITE_P(Sizes, BombBlastTest,
                         ::testing::Values(BlastCase{3, {true, false, false}},
                                           BlastCase{5, {true, true, false}},
                                           BlastCase{7, {true, true, true}}));

TEST_F(HazardTest, ABombKillsThePlayerAndTheSpawnerWaitsWhileTheReviveIsOffered) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, bombLevel(3, 5.0f, 3));
    auto& spawner = LevelSpawnAtomBomb::Instance();
    // Keeps every report rather than the last one, so a death reported twice would show in the
    // count.
    std::vector<std::pair<bool, bool>> kills;
    mine(gm).OnKillRivalCallback.Add([&](bool m, bool bomb) { kills.emplace_back(m, bomb); });
    // The first bomb falls on the monster standing still.
    t.seconds(8.0f);
    ASSERT_TRUE(mine(gm).IsDeath);
    EXPECT_TRUE(mine(gm).IsDeathByBomb);
    EXPECT_FALSE(mine(gm).ProfileKiller) << "a bomb is no killer";
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0], std::make_pair(true, true)) << "reported as the player's own death by a bomb";
    EXPECT_EQ(PanelModeUI::Instance().IsFleeBombEnd(), false);
    EXPECT_TRUE(match_test::popupOpen<PopupRevive>(t.scene()));
    EXPECT_TRUE(spawner.IsPause());
    // A tick that counts lowers MaxSpawn by one, so an unchanged value shows that the paused tick
    // was skipped.
    const float left = spawner.MaxSpawn;
    // Longer than the 5 s between ticks, so one is sure to fall inside the pause: the clock goes
    // from 8 to 13.5 s and the tick is due at 10 s.
    t.seconds(5.5f);
    EXPECT_EQ(spawner.MaxSpawn, left) << "paused ticks do not count";
    EXPECT_TRUE(warnings(t).empty()) << "and drop nothing";
    PopupRevive::Instance().OnReward(AdsRewardID::Revive);
    EXPECT_FALSE(spawner.IsPause()) << "the revive lets the bombs fall again";
    EXPECT_FALSE(mine(gm).IsDeath);
    // Runs from 13.5 to 18.7 s, which holds only the tick at 15 s; hence exactly one bomb less.
    t.seconds(5.2f);
    EXPECT_EQ(spawner.MaxSpawn, left - 1);
}

TEST_F(HazardTest, TheLastBombOfTheMissionWins) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, bombLevel(2, 3.0f, 2));
    // Without this a hit would kill the monster, and the revive offer would pause the spawner
    // before the second bomb.
    gm.Dino->ItemImmortal(1000.0f);
    t.seconds(6.0f);
    // The flag turns true before the match is won, so the two are checked apart: the state becomes
    // Won only in the 3.5 s that follow, once the last bomb has had time to fall.
    EXPECT_TRUE(PanelModeUI::Instance().IsFleeBombEnd()) << "one bomb of two survived";
    EXPECT_NE(gm.State(), MatchState::Won);
    t.seconds(3.5f);
    EXPECT_EQ(gm.State(), MatchState::Won);
}

}  // namespace
