// Robots: one shared circuit of waypoints, facing the player's monster while they stand, and the
// patrol that starts only when the robot is started.
#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "city/hazards/LevelSpawnRobot.h"
#include "city/hazards/RobotController.h"
#include "city/hazards/RobotHead.h"
#include "monsters/CameraController.h"

namespace {

using hazard_test::HazardTest;
using hazard_test::levelJson;

// Builds the level text from fragments that each end in a comma, because another child follows
// them. RobotA must stay ahead of RobotB: the tests count on that order for who gets P1 and who
// gets P2.
std::string robotLevel(bool autoStart) {
    const std::string start = autoStart ? "true" : "false";
    auto robot = [&](const std::string& name, int x, int z) {
        return R"({"name": ")" + name + R"(", "template": "Hazards/Robot", "position": [)" +
               std::to_string(x) + ", 0, " + std::to_string(z) +
               R"(], "overrides": [{"type": "RobotController", "AutoStart": )" + start + "}]},";
    };
    return levelJson("HumanRevenge", R"({"type": "LevelSpawnRobot", "Content": "@Way"},)",
                     robot("RobotA", -10, -5) + robot("RobotB", 10, 15) +
                         R"({"name": "Way", "children": [{"name": "P1", "position": [-15, 0, -15]},
                             {"name": "P2", "position": [15, 0, -15]}, {"name": "P3", "position": [15, 0, 15]}]},)");
}

RobotController& robot(testing_support::TestEngine& t, const char* name) {
    return *t.scene().find(name)->getComponent<RobotController>();
}

TEST_F(HazardTest, RobotsShareOneCircuit) {
    testing_support::TestEngine t(content.root());
    start(t, robotLevel(false));
    // Made in child order: the first robot took P1, the second P2; the next ask gets P3, then P1.
    EXPECT_EQ(robot(t, "RobotA").NextPoint(), glm::vec3(-15, 0, -15));
    EXPECT_EQ(robot(t, "RobotB").NextPoint(), glm::vec3(15, 0, -15));
    // Asking for a point also moves the shared circuit on, so the two calls below give different
    // answers and their order matters.
    LevelSpawnRobot& circuit = LevelSpawnRobot::Instance();
    EXPECT_EQ(circuit.GetNextPoint(), glm::vec3(15, 0, 15));
    EXPECT_EQ(circuit.GetNextPoint(), glm::vec3(-15, 0, -15)) << "wraps after the last";
}

TEST_F(HazardTest, ARobotNotStartedOnlyFacesTheMonster) {
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t, robotLevel(false));
    RobotController& a = robot(t, "RobotA");
    const glm::vec3 at = a.transform().position();
    // From (-10, 0, -5) to here is (15, 0.1, 15), a turn of 45 degrees. The small height
    // difference costs almost nothing in the dot product, so a robot that turns only about y still
    // passes.
    gm.Dino->transform().setPosition(glm::vec3(5.0f, 0.1f, 10.0f));
    // Longer than the 6 s a started robot stands, so a patrol begun by mistake would show up here.
    t.seconds(10.0f);
    EXPECT_FALSE(a.IsRun());
    EXPECT_LT(glm::length(a.transform().position() - at), 0.05f) << "never walks";
    const glm::vec3 to = glm::normalize(gm.Dino->transform().position() - a.transform().position());
    EXPECT_GT(glm::dot(a.transform().forward(), to), 0.999f) << "faces the monster";
}

TEST_F(HazardTest, AStartedRobotWaitsSixSecondsThenWalksToItsWaypoint) {
    testing_support::TestEngine t(content.root());
    start(t, robotLevel(true));
    RobotController& a = robot(t, "RobotA");
    t.seconds(5.8f);
    EXPECT_FALSE(a.IsRun()) << "stands for 6 s first";
    t.seconds(0.4f);
    EXPECT_TRUE(a.IsRun());
    const glm::vec3 goal = a.NextPoint();
    float best = 1e9f;
    // At most 20 s of walking for the 11.2 m from (-10, -5) to P1. The smallest distance is kept
    // because the position is sampled only every half second; height is left out of it.
    for (int i = 0; i < 40 && a.IsRun(); ++i) {
        t.seconds(0.5f);
        best = std::min(best, glm::length(glm::vec2(a.transform().position().x - goal.x,
                                                    a.transform().position().z - goal.z)));
    }
    EXPECT_FALSE(a.IsRun()) << "arrived and stands again";
    EXPECT_LT(best, 0.5f);
    // P1 and P2 were handed out at the start, so the first robot to arrive gets P3. That is
    // RobotA: RobotB has about 30 m to go from (10, 15) to P2, so it is still on its way.
    EXPECT_EQ(a.NextPoint(), glm::vec3(15, 0, 15)) << "the next waypoint of the shared circuit";
}

TEST_F(HazardTest, TheHeadDisplayTurnsToTheCamera) {
    testing_support::TestEngine t(content.root());
    start(t, robotLevel(false));
    t.frames(2);
    const RobotHead* head = t.scene().find("RobotA")->getComponentInChildren<RobotHead>();
    ASSERT_NE(head, nullptr);
    const engine::Transform* cam = CameraController::GameCamera();
    ASSERT_NE(cam, nullptr);
    // The two forward vectors must be parallel: the display copies the camera's direction instead
    // of pointing at the camera's position.
    EXPECT_GT(glm::dot(head->transform().forward(), cam->forward()), 0.999f);
}

}  // namespace
