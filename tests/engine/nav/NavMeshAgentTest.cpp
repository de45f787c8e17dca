// Agents on the crowd: walking around a building, stopping, pooling, a growing crowd, bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestCity.h"
#include "engine/core/Log.h"

using namespace nav_test;

namespace {

// The fixture is constructed anew for each test, so a test gets its own city and a freshly built
// mesh, and nothing moved, added or logged in one test reaches the next. If the build fails, the
// ASSERT in SetUp keeps the test body from running.
class AgentTest : public ::testing::Test {
protected:
    City c;
    void SetUp() override { ASSERT_TRUE(c.nav.build(citySettings())); }
};

// The straight line from x -12 to x 12 crosses the building, so the position is checked after
// every single frame rather than only at the end: cutting a corner for one frame is already a
// failure.
TEST_F(AgentTest, WalksAroundTheBuildingToItsDestination) {
    auto& a = c.agent("Walker", {-12, 0, 0.3f});
    ASSERT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({12, 0, 0}));
    bool facedAlong = false;
    // The cap of 1200 frames makes a stuck agent fail the distance check below instead of hanging
    // the test. A short remaining distance counts as arrival only when no path is pending.
    for (int i = 0; i < 60 * 20 && !(a.remainingDistance() < 0.2f && !a.pathPending()); ++i) {
        c.t.frames(1);
        glm::vec3 p = a.transform().position();
        ASSERT_FALSE(insideBuilding(p)) << "frame " << i << " at " << p.x << "," << p.z;
        glm::vec3 v = a.velocity();
        // The speed test comes first because normalizing a zero velocity gives no usable
        // direction. A dot product above 0.95 means the object faces within about 18 degrees of
        // its motion, and one such frame is enough.
        if (glm::length(v) > 1.0f && glm::dot(glm::normalize(v), a.transform().forward()) > 0.95f)
            facedAlong = true;
    }
    glm::vec3 end = a.transform().position();
    EXPECT_LT(glm::distance(end, glm::vec3(12, 0, 0)), 0.5f);
    EXPECT_TRUE(facedAlong) << "the object turns to face where it walks";
    EXPECT_GT(a.transform().position().x, 11.0f);
}

// What watches a transform (physics, the renderer) hears of a walking agent's step once: its
// position and its turn are one write.
TEST_F(AgentTest, AStepIsOneChangeOfTheTransform) {
    struct Counter : engine::TransformWatcher {
        int told = 0;
        void transformChanged() override { ++told; }
    } counter;
    auto& a = c.agent("Walker", {-20, 0, -20});
    a.setDestination({20, 0, 20});  // a diagonal: it moves and turns
    c.t.frames(30);
    // The counter joins after 30 frames, when the agent is already under way, so the start of the
    // walk is not counted.
    a.transform().addWatcher(counter);
    for (int f = 0; f < 30; ++f) {
        counter.told = 0;
        (void)a.transform().position();  // read: the next change is told again
        c.t.frames(1);
        EXPECT_EQ(counter.told, 1) << "frame " << f;
    }
    // The counter is a local of the test body, while the agent belongs to the fixture's city,
    // which is destroyed later. Left registered, it would be a dangling watcher.
    a.transform().removeWatcher(counter);
}

TEST_F(AgentTest, StopsAndWalksOnAndHonoursTheStoppingDistance) {
    auto& a = c.agent("Walker", {-20, 0, -20});
    a.setDestination({20, 0, -20});
    c.t.seconds(1);
    ASSERT_GT(glm::length(a.velocity()), 1.0f);
    a.setStopped(true);
    // One frame lets the stop take effect before the resting position is recorded.
    c.t.frames(1);
    glm::vec3 held = a.transform().position();
    c.t.seconds(1);
    EXPECT_LT(glm::distance(a.transform().position(), held), 0.05f);
    EXPECT_TRUE(a.hasDestination());
    a.setStopped(false);
    c.t.seconds(1);
    EXPECT_GT(a.transform().position().x, held.x + 1.0f) << "walks on to the same destination";

    // The distance is set in mid-walk and has to apply to the destination already given: 5 units
    // short of x = 20 is x = 15.
    a.setStoppingDistance(5.0f);
    c.t.seconds(15);
    EXPECT_NEAR(a.transform().position().x, 15.0f, 0.6f) << "halts within the stopping distance";
    EXPECT_LT(glm::length(a.velocity()), 0.1f);
}

TEST_F(AgentTest, APooledAgentTakenAgainStartsAbleToMove) {
    auto& a = c.agent("Citizen", {-20, 0, 20});
    a.setDestination({20, 0, 20});
    c.t.seconds(1);
    a.setStopped(true);
    a.gameObject().setActive(false);  // back to the pool
    // The move happens while the object is inactive, so reactivation has to place the agent at the
    // new spot and not where it was walking before.
    a.transform().setPosition({20, 0, -20});
    a.gameObject().setActive(true);  // taken again somewhere else
    EXPECT_FALSE(a.isStopped());
    EXPECT_FALSE(a.hasDestination());
    EXPECT_TRUE(a.isOnNavMesh());
    ASSERT_TRUE(a.setDestination({-20, 0, -20}));
    c.t.seconds(2);
    EXPECT_LT(a.transform().position().x, 15.0f);
}

TEST_F(AgentTest, MovingTheTransformMovesTheAgent) {
    auto& a = c.agent("Rival", {-20, 0, 10});
    a.setDestination({20, 0, 10});
    c.t.seconds(1);
    glm::vec3 p = a.transform().position();
    // After the push of 1.1 the agent walks forward for one frame, so the check asks for only 0.8
    // of it to remain.
    a.transform().setPosition(p - glm::vec3(1.1f, 0, 0));  // a push back
    c.t.frames(1);
    EXPECT_LT(a.transform().position().x, p.x - 0.8f) << "the agent carries on from where it was put";
    a.transform().setPosition({20, 0, -20});  // a jump
    c.t.frames(1);
    EXPECT_NEAR(a.transform().position().z, -20.0f, 0.5f);
    // From z -20 to z 10 is 30 units. At 3.5 units a second that takes under 9 seconds, so 12
    // leave time for getting going and slowing down.
    c.t.seconds(12);
    EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(20, 0, 10)), 0.5f)
        << "and still heads for its destination";
}

TEST_F(AgentTest, TheCrowdGrowsToAThousandAgentsAndServesThemAll) {
    std::vector<engine::NavMeshAgent*> agents;
    std::vector<glm::vec3> starts;
    // The loop ends on the number of agents placed, not on i, because cells over the building are
    // skipped. The 33 columns run from x -28 to x 28, and i = 33 starts the second row at z
    // -26.25. A full 33 by 33 grid has 1089 cells, of which 49 are skipped, so 1000 fit.
    for (int i = 0; agents.size() < 1000; ++i) {
        glm::vec3 p(-28.0f + float(i % 33) * 1.75f, 0, -28.0f + float(i / 33) * 1.75f);
        if (std::abs(p.x) < 7.0f && std::abs(p.z) < 7.0f) continue;  // the building
        agents.push_back(&c.agent("A" + std::to_string(i), p));
        // The start is used twice below: negated as the destination, which misses the building too
        // because the skipped square is symmetric about the origin, and as the point from which
        // the distance walked is measured.
        starts.push_back(p);
    }
    EXPECT_GE(c.nav.crowdCapacity(), 1000);
    int onMesh = 0;
    for (auto* a : agents) onMesh += a->isOnNavMesh();
    EXPECT_EQ(onMesh, 1000);
    // Everyone is sent somewhere at once; the requests reach the crowd a few dozen per frame.
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->setDestination(-starts[i]);
    c.t.frames(1);
    int pending = 0;
    for (auto* a : agents) pending += a->pathPending();
    // Right after one frame nearly all requests must still be waiting, which shows that they are
    // spread over frames.
    EXPECT_GT(pending, 900);
    c.t.seconds(3);
    int moved = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        moved += glm::distance(agents[i]->transform().position(), starts[i]) > 1.0f;
    EXPECT_GT(moved, 900);
}

TEST_F(AgentTest, TimeScaleZeroHoldsTheCrowd) {
    auto& a = c.agent("Walker", {-20, 0, -20});
    a.setDestination({20, 0, -20});
    c.t.seconds(1);
    glm::vec3 p = a.transform().position();
    c.t.engine.time().setTimeScale(0.0f);
    c.t.seconds(1);
    // The comparison is exact on purpose: at time scale zero even a tiny step is a failure.
    EXPECT_EQ(a.transform().position(), p);
}

TEST_F(AgentTest, BadInputIsReportedOnceAndLeavesADefinedState) {
    // The capture has to exist before the agent does, since the error is expected while the agent
    // is being made.
    engine::LogCapture log;
    auto& lost = c.agent("Lost", {500, 0, 0});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.hasError("'Lost'")) << log.errors();
    c.t.frames(5);
    EXPECT_EQ(log.errorCount(), 1) << "reported once, not every frame";
    EXPECT_FALSE(lost.setDestination({10, 0, 10}));
    EXPECT_TRUE(lost.warp({10, 0, 10}));
    EXPECT_TRUE(lost.isOnNavMesh());

    auto& a = c.agent("Walker", {-20, 0, -20});
    ASSERT_TRUE(a.setDestination({-10, 0, -20}));
    // The count runs on from the errors of the first agent, so the checks below compare against
    // this value.
    int before = log.errorCount();
    EXPECT_FALSE(a.setDestination({500, 0, 0}));
    // The second point differs from the first, so reporting once cannot depend on being given the
    // same point again.
    EXPECT_FALSE(a.setDestination({501, 0, 0}));
    EXPECT_EQ(log.errorCount(), before + 1) << "an unreachable destination is reported once";
    EXPECT_EQ(a.destination(), glm::vec3(-10, 0, -20)) << "the previous destination stands";
    // NaN compares false with every number, so a plain "too far" comparison would let it through.
    EXPECT_FALSE(a.setDestination({std::nanf(""), 0, 0}));
    a.setSpeed(-1.0f);
    EXPECT_EQ(a.speed(), 3.5f);
    c.t.seconds(5);
    // The walk still ends at x -10, so neither the refused destinations nor the refused speed
    // disturbed the one in force.
    EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(-10, 0, -20)), 0.5f);

    auto& nan = c.agent("NaN", {std::nanf(""), 0, 0});
    EXPECT_FALSE(nan.isOnNavMesh());
    c.t.frames(2);
}

// This test does not use the fixture, whose SetUp would build the mesh before the agent could be
// made.
TEST(NavAgents, AgentsMadeBeforeTheMeshStandOnItOnceBuilt) {
    City c;
    auto& a = c.agent("Early", {-20, 0, 0});
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(a.setDestination({-20, 0, 20})) << "remembered until the mesh exists";
    ASSERT_TRUE(c.nav.build(citySettings()));
    // No frame runs between the build and this check, so the build itself has to put waiting
    // agents on the mesh.
    EXPECT_TRUE(a.isOnNavMesh());
    c.t.seconds(10);
    EXPECT_NEAR(a.transform().position().z, 20.0f, 0.5f);
}

}  // namespace
