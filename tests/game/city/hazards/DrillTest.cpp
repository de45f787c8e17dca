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
#include "data/DinoModels.h"
#include "engine/physics/BoxCollider.h"
#include "match/results/PopupRevive.h"
#include "monsters/DinoMovement.h"
#include "services/AdsRewardID.h"

namespace {

using hazard_test::HazardTest;
using hazard_test::levelJson;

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

Item_Drill_Group* activeLayout(testing_support::TestEngine& t) {
    auto layouts = t.scene().findObjectsOfType<Item_Drill_Group>();
    return layouts.size() == 1 ? layouts[0] : nullptr;
}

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
    EXPECT_TRUE(mine(gm).IsDeath);
    EXPECT_TRUE(mine(gm).IsDeathByDrill);
    EXPECT_FALSE(mine(gm).IsDeathByBomb);
    EXPECT_FALSE(mine(gm).ProfileKiller) << "the drill gives no killer";
    for (auto& d : layout->DrillList) EXPECT_FALSE(d->IsWarning());
}

TEST_F(HazardTest, DrillsDestroyWhatTheyTouchAndSinkAgain) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(1, 2.0f));
    gm.Dino->ItemImmortal(1000.0f);
    t.seconds(2.1f);
    Item_Drill_Group* layout = activeLayout(t);
    ASSERT_NE(layout, nullptr);
    // The monster steps away and a police car parks on one of the outer drills.
    gm.Dino->transform().setPosition(glm::vec3(20.0f, 0.1f, 20.0f));
    Item_Drill* drill = layout->DrillList[1].get();
    const glm::vec3 at = drill->transform().position();
    auto& car = t.scene().instantiate(*engine::Engine::current().resources().loadTemplate("City/Car_Police"));
    car.transform().setPosition(glm::vec3(at.x, 0.0f, at.z));
    car.getComponent<VehicleTraffic>()->setEnabled(false);  // parked: it must stay on the drill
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
    t.seconds(9.5f);
    ASSERT_TRUE(mine(gm).IsDeathByDrill);
    EXPECT_TRUE(match_test::popupOpen<PopupRevive>(t.scene()));
    EXPECT_TRUE(spawner.IsPause());
    const float left = spawner.MaxSpawn;
    t.seconds(5.0f);
    EXPECT_EQ(spawner.MaxSpawn, left) << "paused ticks do not count";
    PopupRevive::Instance().OnReward(AdsRewardID::Revive);
    EXPECT_FALSE(spawner.IsPause());
}

// Every monster of the roster, equipped in turn: the four-legged ones reach lower than the others,
// the Godzilla ones are the widest.
class DrillEveryMonsterTest : public HazardTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        std::string roster;
        for (int id = 0; id < 19; ++id)
            roster += (id ? ", " : "") + std::string("\"Monsters/Dino_") + std::to_string(id) + "\"";
        std::string scene = hazard_test::kScene;
        const std::string one = R"("DinoList": ["Monsters/Dino_0"])";
        scene.replace(scene.find(one), one.size(), "\"DinoList\": [" + roster + "]");
        content.write("Scenes/GameScene", scene);
        DinoModels::Buy(GetParam());
    }
};

// Where the warning circles are, how wide (world units), after the attack's tick.
struct Circle {
    glm::vec3 centre;
    float radius;
};
std::vector<Circle> warnings(Item_Drill_Group& layout) {
    // The circle's rim is 2.8 across at scale 1.
    std::vector<Circle> out;
    for (auto& d : layout.DrillList)
        out.push_back({d->transform().position(), 1.4f * d->CircleWarning->transform().lossyScale().x});
    return out;
}

// How far the monster's body (its box) stands outside the nearest warning circle, on the ground.
float clearance(const DinoController& dino, const std::vector<Circle>& circles) {
    const auto* body = dino.gameObject().getComponent<engine::BoxCollider>();
    float c = 1e9f;
    for (const Circle& w : circles) {
        const glm::vec3 p = body->closestPoint(glm::vec3(w.centre.x, body->bounds().center().y, w.centre.z));
        c = std::min(c, glm::length(glm::vec2(p.x - w.centre.x, p.z - w.centre.z)) - w.radius);
    }
    return c;
}

TEST_P(DrillEveryMonsterTest, StandingStillItIsHurtOnlyAfterTheWarning) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(1, 2.0f));
    ASSERT_EQ(gm.Dino->Id, GetParam());
    t.seconds(2.1f);
    ASSERT_NE(activeLayout(t), nullptr);
    t.seconds(3.3f);
    EXPECT_FALSE(mine(gm).IsDeath) << "a sunk drill under the monster harms nothing during its warning";
    t.seconds(1.0f);
    EXPECT_TRUE(mine(gm).IsDeathByDrill) << "the drill it stood on came up through it";
}

TEST_P(DrillEveryMonsterTest, AGrownMonsterSeesTheWarningRoundItsFeetAndSurvivesOutsideIt) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(1, 2.0f));
    DinoController& dino = *gm.Dino;
    mine(gm).NextLevel(24);  // level 25, scale 5.8
    t.seconds(2.1f);
    Item_Drill_Group* layout = activeLayout(t);
    ASSERT_NE(layout, nullptr);
    const std::vector<Circle> circles = warnings(*layout);
    // Some warning shows beyond the body standing in the middle of the layout.
    const auto* body = dino.gameObject().getComponent<engine::BoxCollider>();
    const glm::vec3 mid = body->bounds().center();
    bool seen = false;
    for (const Circle& w : circles) {
        const glm::vec2 out = glm::vec2(w.centre.x - mid.x, w.centre.z - mid.z);
        const float d = glm::length(out);
        const glm::vec2 rim =
            glm::vec2(w.centre.x, w.centre.z) + (d > 0.0f ? out / d : glm::vec2(1, 0)) * w.radius;
        const glm::vec3 p = body->closestPoint(glm::vec3(rim.x, mid.y, rim.y));
        seen = seen || glm::length(glm::vec2(p.x - rim.x, p.z - rim.y)) > 0.5f;
    }
    EXPECT_TRUE(seen) << "every warning hides under the grown monster";
    // It steps just clear of every circle and stays there: nothing it was not warned of hurts it.
    glm::vec3 at = dino.transform().position();
    while (clearance(dino, circles) < 0.1f) {
        at.x += 0.1f;
        dino.transform().setPosition(at);
    }
    t.seconds(7.0f);
    EXPECT_FALSE(mine(gm).IsDeath) << "killed from outside the warning, " << clearance(dino, circles)
                                   << " clear";
}

TEST_P(DrillEveryMonsterTest, AGrownMonsterThatRunsAtOnceGetsClearBeforeTheDrillsRise) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, drillLevel(1, 2.0f));
    DinoController& dino = *gm.Dino;
    mine(gm).NextLevel(24);
    t.seconds(2.1f);
    ASSERT_NE(activeLayout(t), nullptr);
    // A second to see the warning and turn, then straight out at its own speed, clear of buildings.
    t.seconds(0.8f);
    const float step = dino.DinoMovement()->SpeedMovement / 60.0f;
    for (int frame = 0; frame < 12 * 60 && !mine(gm).IsDeath; ++frame) {
        dino.transform().setPosition(dino.transform().position() + glm::vec3(step, 0.0f, 0.0f));
        t.frames(1);
    }
    EXPECT_FALSE(mine(gm).IsDeath) << "the warning ended before a monster this big could walk clear";
}

INSTANTIATE_TEST_SUITE_P(Roster, DrillEveryMonsterTest, testing::Range(0, 19));

}  // namespace
