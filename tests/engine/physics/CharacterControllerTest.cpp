// The character controller: lands under gravity, stops at walls, slides along them, climbs steps.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// Drives an engine::CharacterController through small scenes and checks where it ends up, what it
// reports as touched and how fast it says it moves. Every test gets its own engine, a ground with
// its top at y = 0 and a hero with a capsule 0.5 in radius and 2 high. The hero moves through
// cc.move(), called directly or by walk(), which runs one engine frame after each move. Fields are
// initialised in declaration order, so hero must stay above cc, whose initialiser calls
// makeController() and uses hero.
class CharacterControllerTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    engine::GameObject& floor = ground(s);
    engine::GameObject& hero = s.createObject("Hero");
    engine::CharacterController& cc = makeController();

    engine::CharacterController& makeController() {
        auto& c = hero.addComponent<engine::CharacterController>();
        c.setRadius(0.5f);
        c.setHeight(2.0f);
        c.setCenter({0, 1, 0});  // the object's origin is at the feet
        return c;
    }
    // One frame of walking: a horizontal step plus a little gravity, as game code does it.
    void walk(glm::vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.move(step + glm::vec3(0, -0.05f, 0));
            t.frames(1);
        }
    }
    glm::vec3 pos() const { return hero.transform().position(); }
};

TEST_F(CharacterControllerTest, FallsAndLandsOnTheGround) {
    hero.transform().setPosition({0, 3, 0});
    t.frames(1);
    EXPECT_FALSE(cc.isGrounded());
    // The bound of 60 keeps a failing controller from looping for ever; at 0.2 a move, the drop
    // from 3 takes about 15 moves.
    for (int i = 0; i < 60 && !cc.isGrounded(); ++i) {
        cc.move({0, -0.2f, 0});
        t.frames(1);
    }
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_TRUE(cc.collisionFlags() & engine::CollisionBelow);
    EXPECT_NEAR(pos().y, cc.skinWidth(), 0.02f) << "rests on the ground, a skin above it";
    cc.move({0, -0.2f, 0});
    EXPECT_NEAR(pos().y, cc.skinWidth(), 0.02f) << "gravity does not push it through";
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    boxObject(s, "Wall", {3, 2, 0}, {1, 4, 40});  // its face at x = 2.5
    walk({0, -0.1f, 0}, 3);
    ASSERT_TRUE(cc.isGrounded());
    walk({0.1f, 0, 0}, 60);
    EXPECT_NEAR(pos().x, 2.0f - cc.skinWidth(), 0.03f);
    EXPECT_TRUE(cc.collisionFlags() & engine::CollisionSides);
    EXPECT_TRUE(cc.isGrounded());

    float z0 = pos().z;
    // The hero already stands at the wall, so x stays blocked while 30 moves of 0.1 on z add up to
    // the 3.0 expected below.
    walk({0.1f, 0, 0.1f}, 30);
    EXPECT_NEAR(pos().x, 2.0f - cc.skinWidth(), 0.03f) << "still not through the wall";
    EXPECT_NEAR(pos().z - z0, 3.0f, 0.1f) << "the part of the move along the wall is kept";
    EXPECT_NEAR(pos().y, cc.skinWidth(), 0.03f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToStepOffsetOnly) {
    boxObject(s, "Curb", {3, 0.1f, 0}, {2, 0.2f, 10});  // 0.2 high: climbed
    boxObject(s, "Ledge", {3, 0.5f, 5}, {2, 1.0f, 4});  // 1.0 high: a wall
    walk({0, -0.1f, 0}, 3);
    walk({0.05f, 0, 0}, 60);
    EXPECT_GT(pos().x, 2.5f) << "walked onto the curb";
    EXPECT_NEAR(pos().y, 0.2f + cc.skinWidth(), 0.03f);
    EXPECT_TRUE(cc.isGrounded());

    // Starts just over the curb's top at 0.2, facing the ledge's side at z = 3. With radius 0.5
    // the centre stops near 2.5; an open path would take it to 1.5 + 60 * 0.05 = 4.5.
    hero.transform().setPosition({3, 0.25f, 1.5f});
    walk({0, 0, 0.05f}, 60);
    EXPECT_LT(pos().z, 2.6f) << "the ledge stops it";
    EXPECT_LT(pos().y, 0.5f);
}

TEST_F(CharacterControllerTest, ReportsVelocityAndRaisesTriggersOnTheWay) {
    auto& zone = boxObject(s, "Zone", {2, 1, 0}, {1, 2, 1}, true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    auto& heroLog = hero.addComponent<ContactLog>();
    walk({0, -0.1f, 0}, 3);
    cc.move({0.1f, 0, 0});
    EXPECT_NEAR(cc.velocity().x, 0.1f * 60.0f, 0.01f);
    // Together with the single move above this makes 3.1 on x, right through the zone, which spans
    // 1.5 to 2.5.
    walk({0.1f, 0, 0}, 30);
    EXPECT_GT(pos().x, 3.0f) << "triggers do not block";
    EXPECT_EQ(heroLog.count("trigger+:Zone"), 1);
    EXPECT_EQ(zoneLog.count("trigger+:Hero"), 1);
    t.frames(3);
    EXPECT_EQ(cc.velocity(), glm::vec3(0.0f)) << "no move for a frame reads as standing";
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    walk({0, -0.1f, 0}, 2);
    glm::vec3 before = pos();
    cc.setEnabled(false);
    EXPECT_EQ(cc.move({1, 0, 0}), engine::CollisionNone);
    EXPECT_EQ(pos(), before);
    cc.setEnabled(true);
    // No frame runs after enabling, so the controller has to work again at once.
    cc.move({1, 0, 0});
    EXPECT_NEAR(pos().x, before.x + 1, 1e-3f);
}

}  // namespace
