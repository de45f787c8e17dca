// The drills of a human-revenge level: the spawner's ticks, the layout under the monster at a size
// within Scales, the warning before the rise, the kill marked IsDeathByDrill, what the drills
// destroy, and the spawner waiting while the revive is offered.
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "city/Vehicle.h"
#include "city/VehicleTraffic.h"
#include "city/hazards/Item_Drill.h"
#include "city/hazards/Item_Drill_Group.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "match/results/PopupRevive.h"
#include "services/AdsRewardID.h"

namespace {

using hazard_test::HazardTest;
using hazard_test::levelJson;

// Runs human-revenge matches in which LevelSpawnDrill picks one of two inactive layouts, places it
// under the monster and lets its drills warn, rise, stand and sink. The level links the spawner to
// its layout group by "@Drills" paths, so the names in the JSON must stay in step. The tests move
// the clock to chosen points of that cycle and read the layout, the drills' heights and the death
// flags. Changing a period or a phase length means working out the waits again.
std::string drillLevel(int maxSpawn, float timeSpawn, const std::string& extraChildren = "") {
    return levelJson(
        "HumanRevenge",
        R"({"type": "LevelSpawnDrill", "MaxSpawn": )" + std::to_string(maxSpawn) + R"(, "TimeSpawn": )" +
            std::to_string(timeSpawn) + R"(, "LevelDrillGroup": "@Drills", "Scales": [0.8, 1.2]},)",
        R"({"name": "Drills", "components": [{"type": "LevelDrillGroup", "DrillGroupList": ["@Drills/A", "@Drills/B"]}],
                         "children": [{"name": "A", "template": "Hazards/Drill_Layout_Ring", "active": false},
                                      {"name": "B", "template": "Hazards/Drill_Layout_Cross", "active": false}]},)" +
            extraChildren);
}

// Inactive layouts are not found, so one result means one attack is under way. Null stands for
// none as well as for several at once.
Item_Drill_Group* activeLayout(testing_support::TestEngine& t) {
    auto layouts = t.scene().findObjectsOfType<Item_Drill_Group>();
    return layouts.size() == 1 ? layouts[0] : nullptr;
}

// The attack comes at 15 s, the warning lasts until 18.5 s and the rise until 19 s. MaxSpawn is 2,
// but the second attack, at 30 s, lies beyond the end of the test.
TEST_F(HazardTest, ADrillAttackRisesUnderTheMonsterAndKillsIt) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(2, 15.0f));
    t.seconds(14.9f);
    EXPECT_EQ(activeLayout(t), nullptr) << "no layout before the first tick";
    t.seconds(0.2f);
    Item_Drill_Group* layout = activeLayout(t);
    ASSERT_NE(layout, nullptr) << "one layout chosen";
    const glm::vec3 under = layout->transform().position();
    const glm::vec3 dino = gm.Dino->transform().position();
    EXPECT_NEAR(under.x, dino.x, 1e-4f);
    EXPECT_NEAR(under.z, dino.z, 1e-4f);
    EXPECT_FLOAT_EQ(under.y, 0.02f);
    // The scale is drawn between the two Scales values of drillLevel, so only the range can be
    // checked.
    const float k = layout->transform().localScale().x;
    EXPECT_GE(k, 0.8f);
    EXPECT_LE(k, 1.2f);
    for (auto& d : layout->DrillList) {
        EXPECT_TRUE(d->IsWarning()) << "every drill warns first";
        EXPECT_FLOAT_EQ(d->DrillUp->localPosition().y, Item_Drill::DownHeight);
    }
    EXPECT_FALSE(mine(gm).IsDeath) << "nothing happens during the warning";
    // The warning (3.5 s), then the rise (0.5 s): the centre drill comes up under the monster.
    t.seconds(3.6f);
    // It is now about 18.7 s, some 0.2 s into the rise, so the kill has to come while the drill is
    // still moving up.
    EXPECT_TRUE(mine(gm).IsDeath);
    EXPECT_TRUE(mine(gm).IsDeathByDrill);
    EXPECT_FALSE(mine(gm).IsDeathByBomb);
    EXPECT_FALSE(mine(gm).ProfileKiller) << "the drill gives no killer";
    for (auto& d : layout->DrillList) EXPECT_FALSE(d->IsWarning());
}

// The single attack starts at 2 s: warning until 5.5 s, fully risen at 6 s. The checks fall at
// about 3.1 s (warning), 6.1 s (standing) and 8.6 s (sunk).
TEST_F(HazardTest, DrillsDestroyWhatTheyTouchAndSinkAgain) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(1, 2.0f));
    gm.Dino->ItemImmortal(1000.0f);
    t.seconds(2.1f);
    Item_Drill_Group* layout = activeLayout(t);
    ASSERT_NE(layout, nullptr);
    // The monster steps away and a police car parks on one of the outer drills.
    gm.Dino->transform().setPosition(glm::vec3(20.0f, 0.1f, 20.0f));
    // Index 1 is an outer drill in whichever layout was chosen, so both layouts need at least two
    // entries in DrillList.
    Item_Drill* drill = layout->DrillList[1].get();
    const glm::vec3 at = drill->transform().position();
    auto& car = t.scene().instantiate(*engine::Engine::current().resources().loadTemplate("City/Car_Police"));
    car.transform().setPosition(glm::vec3(at.x, 0.0f, at.z));
    car.getComponent<VehicleTraffic>()->setEnabled(false);  // parked: it must stay on the drill
    // Held as a Ref so the test can ask whether the component still exists before it reads IsDeath
    // after the attack.
    engine::Ref<Vehicle> vehicle = car.getComponent<Vehicle>();
    t.seconds(1.0f);
    EXPECT_FALSE(vehicle->IsDeath) << "the warning harms nothing";
    t.seconds(3.0f);
    ASSERT_TRUE(vehicle);
    EXPECT_TRUE(vehicle->IsDeath) << "destroyed whatever its health";
    EXPECT_FLOAT_EQ(drill->DrillUp->localPosition().y, Item_Drill::UpHeight);
    EXPECT_FALSE(mine(gm).IsDeath) << "an immortal monster is spared";
    t.seconds(2.5f);
    EXPECT_FLOAT_EQ(drill->DrillUp->localPosition().y, Item_Drill::DownHeight) << "sunk after standing";
    EXPECT_FALSE(LevelSpawnDrill::Instance().isRoutineRunning("SpawnDrillRoutine"))
        << "one attack, then done";
}

TEST_F(HazardTest, TheDrillsWaitWhileTheReviveIsOffered) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(3, 5.0f));
    auto& spawner = LevelSpawnDrill::Instance();
    // The attack begins at 5 s and its drills are up by 9 s, so the monster is dead at 9.5 s,
    // before the next tick at 10 s can start a second attack.
    t.seconds(9.5f);
    ASSERT_TRUE(mine(gm).IsDeathByDrill);
    EXPECT_TRUE(match_test::popupOpen<PopupRevive>(t.scene()));
    EXPECT_TRUE(spawner.IsPause());
    const float left = spawner.MaxSpawn;
    // Covers the tick due at 10 s, which would lower MaxSpawn if the pause did not hold it back.
    t.seconds(5.0f);
    EXPECT_EQ(spawner.MaxSpawn, left) << "paused ticks do not count";
    PopupRevive::Instance().OnReward(AdsRewardID::Revive);
    EXPECT_FALSE(spawner.IsPause());
}

}  // namespace
