// Aircraft: the take-off 0.1 s after the level is made, the loop, the bite that downs one and pays
// its Count, the crash at height 0.2, the next take-off 3 s later, and a level with MaxPlane 0.
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "city/hazards/LevelPlanePath.h"
#include "city/hazards/LevelSpawnPlane.h"
#include "city/hazards/PlaneController.h"
#include "monsters/DinoAttack.h"

namespace {

using hazard_test::HazardTest;
using hazard_test::levelJson;

// Places the spawner and its path in one level. The points all lie at height 12, which the flight
// check relies on, and P4 repeats P0 so that the loop closes. The component text ends with a comma
// because levelJson appends its own components after it.
std::string planeLevel(int maxPlane) {
    return levelJson(
        "KillCitizen",
        R"({"type": "LevelSpawnPlane", "MaxPlane": )" + std::to_string(maxPlane) +
            R"(, "LevelPath": "@Paths", "PlaneList": ["Hazards/Plane_Jet"]},)",
        R"({"name": "Paths", "components": [{"type": "LevelPlanePath", "PathList": ["@Paths/Loop"]}],
                         "children": [{"name": "Loop", "children": [
                           {"name": "P0", "position": [20, 12, 0]}, {"name": "P1", "position": [0, 12, 20]},
                           {"name": "P2", "position": [-20, 12, 0]}, {"name": "P3", "position": [0, 12, -20]},
                           {"name": "P4", "position": [20, 12, 0]}]}]},)");
}

// Leaves out an aircraft that was hit but is still falling: it stays active in the scene until the
// crash, with IsDeath already set.
std::vector<PlaneController*> flying(testing_support::TestEngine& t) {
    std::vector<PlaneController*> out;
    for (PlaneController* p : t.scene().findObjectsOfType<PlaneController>())
        if (!p->IsDeath) out.push_back(p);
    return out;
}

TEST_F(HazardTest, ADownedAircraftFallsCrashesAtTwentyCentimetresAndIsReplacedThreeSecondsLater) {
    testing_support::TestEngine t(content.root());
    start(t, planeLevel(1));
    t.seconds(0.2f);
    ASSERT_EQ(flying(t).size(), 1u) << "one aircraft up 0.1 s after the level is made";
    PlaneController* plane = flying(t)[0];
    // The level asked for 1 and the take-off used it up, so the replacement seen later cannot come
    // from this number.
    EXPECT_EQ(LevelSpawnPlane::Instance().MaxPlane, 0);
    const glm::vec3 before = plane->transform().position();
    t.seconds(1.0f);
    const glm::vec3 after = plane->transform().position();
    EXPECT_NEAR(after.y, 12.0f, 0.5f) << "on its loop";
    EXPECT_GT(glm::length(after - before), 1.0f) << "and flying along it";
    EXPECT_GT(glm::dot(plane->transform().forward(), after - before), 0.0f) << "nose first";

    plane->Death();
    plane->Death();  // a second bite in the same frame changes nothing
    EXPECT_TRUE(plane->IsDeath);
    for (auto& s : plane->SmokeList) EXPECT_TRUE(s->activeSelf()) << "smoking";
    // The heights the aircraft saw at the start of its last two frames.
    float above = plane->FullBody->position().y, seen = above;
    // The cap of 600 frames, 10 s at 60 a second, ends the loop even if the aircraft never
    // crashes; the assertion after it then fails.
    int frames = 0;
    while (plane->gameObject().activeSelf() && frames < 600) {
        // Shifted before the new reading, so the loop ends with the heights before the last two
        // frames. With readings 0.5, 0.3 and 0.15, seen ends at 0.15 and above at 0.3, one on each
        // side of 0.2.
        above = seen;
        seen = plane->FullBody->position().y;
        t.frames(1);
        ++frames;
    }
    ASSERT_FALSE(plane->gameObject().activeSelf()) << "back in the pool at the crash";
    EXPECT_LE(seen, PlaneController::CrashHeight) << "it crashed on seeing 0.2 or lower";
    EXPECT_GT(seen, 0.0f) << "before reaching the ground";
    EXPECT_GT(above, PlaneController::CrashHeight) << "and flew on while higher";
    const float fell = static_cast<float>(frames) / 60.0f;
    // Keeps the next wait positive. A fall of 90 frames is 1.5 s, which leaves 1.4 s to reach 2.9
    // s after the hit; 0.2 s more passes the 3 s mark.
    ASSERT_LT(fell, 2.9f);
    t.seconds(2.9f - fell);
    EXPECT_TRUE(flying(t).empty()) << "no aircraft before 3 s";
    t.seconds(0.2f);
    ASSERT_EQ(flying(t).size(), 1u) << "the next one takes off 3 s after the hit, whatever MaxPlane says";
    PlaneController* next = flying(t)[0];
    // Death switched this smoke on, so an aircraft taken from the pool again must have had it
    // reset.
    for (auto& s : next->SmokeList) EXPECT_FALSE(s->activeSelf()) << "a reused aircraft flies clean";
    EXPECT_EQ(next->FullBody->localRotation(), glm::quat(1, 0, 0, 0)) << "and upright";
}

TEST_F(HazardTest, ALevelWithMaxPlaneZeroHasNoAircraft) {
    testing_support::TestEngine t(content.root());
    start(t, planeLevel(0));
    // Long enough to pass both the first take-off at 0.1 s and a replacement after 3 s.
    t.seconds(10.0f);
    EXPECT_TRUE(t.scene().findObjectsOfType<PlaneController>().empty());
}

// The campaign level played and the TotalEnemy expected after one aircraft. Both cases use the
// same level text, so only the level number can change the pay.
struct BiteCase {
    int level;
    int paid;
};
class PlaneBiteTest : public HazardTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(PlaneBiteTest, TheBiteDownsAnAircraftAndPaysItsCount) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, planeLevel(1), GetParam().level);
    t.seconds(0.2f);
    ASSERT_EQ(flying(t).size(), 1u);
    PlaneController* plane = flying(t)[0];
    // Hold it in the jaw.
    const glm::vec3 jaw = gm.Dino->gameObject().getComponent<DinoAttack>()->PointBite->position();
    // Both points of the new path are the same spot, so the aircraft stays at the jaw instead of
    // flying on round its loop.
    plane->Fly({jaw, jaw});
    t.frames(3);
    EXPECT_TRUE(plane->IsDeath);
    EXPECT_EQ(mine(gm).TotalEnemy, GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlaneBiteTest, ::testing::Values(BiteCase{1, 1}, BiteCase{2, 3}));

}  // namespace
