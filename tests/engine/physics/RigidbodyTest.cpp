// Rigid bodies: gravity, impulses and torque, kinematic switching, bodies added at run time, the
// fixed step in game time and interpolation for drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    engine::GameObject& floor = ground(s);
    engine::PhysicsWorld& world = s.system<engine::PhysicsWorld>();
};

TEST_F(RigidbodyTest, AnImpulseThrowsABodyUpAndGravityBringsItBack) {
    auto& crate = boxObject(s, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.setMass(2.0f);
    t.seconds(1);  // settle
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    body.addImpulse({0, 20, 0});  // 10 m/s for 2 kg
    EXPECT_NEAR(body.velocity().y, 10.0f, 0.01f);
    float top = 0;
    for (int i = 0; i < 180; ++i) {
        t.frames(1);
        top = std::max(top, crate.transform().position().y);
    }
    EXPECT_NEAR(top - 0.5f, 10.0f * 10.0f / (2 * 9.81f), 0.3f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "back on the ground";
}

TEST_F(RigidbodyTest, TorqueImpulseSpinsAndForceActsOverOneStep) {
    auto& crate = boxObject(s, "Crate", {0, 10, 0}, {1, 1, 1});
    auto& body = crate.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.addTorqueImpulse({0, 0, 1});
    EXPECT_GT(body.angularVelocity().z, 1.0f) << "a unit box has inertia 1/6: about 6 rad/s";
    body.addForce({60, 0, 0});  // 60 N on 1 kg for one 1/60 s step: 1 m/s
    EXPECT_EQ(body.velocity().x, 0.0f) << "forces wait for the step";
    t.frames(3);
    EXPECT_NEAR(body.velocity().x, 1.0f, 0.01f);
    glm::quat r = crate.transform().rotation();
    EXPECT_LT(std::abs(r.w), 0.9999f) << "the spin shows on the transform";
}

TEST_F(RigidbodyTest, ABuildingGetsABodyAtRunTimeAndFlies) {
    // A smashed building: its collider goes off, a body is added, an impulse throws it up spinning.
    auto& tower = boxObject(s, "Tower", {0, 2, 0}, {2, 4, 2});
    t.frames(2);
    tower.getComponent<engine::BoxCollider>()->setEnabled(false);
    auto& body = tower.addComponent<engine::Rigidbody>();
    body.addImpulse({0, 30, 0});
    body.addTorqueImpulse({0, 0, 5});  // about 3 rad/s with the tower's inertia, 50 with none
    t.frames(20);
    EXPECT_GT(tower.transform().position().y, 4.0f);
    EXPECT_GT(std::abs(body.angularVelocity().z), 0.1f);
    EXPECT_LT(std::abs(body.angularVelocity().z), 10.0f) << "the inertia counts the disabled collider";
}

TEST_F(RigidbodyTest, AddingABodyToAStaticColliderMakesItFallAndLand) {
    auto& crate = boxObject(s, "Crate", {0, 3, 0}, {1, 1, 1});
    t.frames(5);
    EXPECT_EQ(crate.transform().position().y, 3.0f);
    crate.addComponent<engine::Rigidbody>();
    t.seconds(3);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "it kept its collider as its shape";
}

TEST_F(RigidbodyTest, SwitchingKinematicOffLetsItFall) {
    auto& car = boxObject(s, "Car", {0, 5, 0}, {2, 1, 4});
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    body.addImpulse({0, 100, 0});
    t.frames(30);
    EXPECT_EQ(car.transform().position().y, 5.0f) << "kinematic bodies ignore forces and gravity";
    car.transform().setPosition({1, 5, 0});
    t.frames(1);
    EXPECT_EQ(car.transform().position().x, 1.0f) << "and follow their transform";
    body.setKinematic(false);
    body.addImpulse({0, 15, 0});
    EXPECT_NEAR(body.velocity().y, 15.0f, 0.01f);
    t.seconds(4);
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, StepsRunInGameTimeAndInterpolateForDrawing) {
    auto& ball = sphereObject(s, "Ball", {0, 20, 0}, 0.5f);
    auto& body = ball.addComponent<engine::Rigidbody>();
    t.frames(5);
    uint64_t steps = world.stepCount();
    t.engine.time().setTimeScale(0.0f);
    t.frames(10);
    EXPECT_EQ(world.stepCount(), steps) << "time scale 0: no step";
    t.engine.time().setTimeScale(1.0f);

    // A frame of one and a half steps: one step runs, half a step waits.
    t.engine.tick(1.5f / 60.0f);
    EXPECT_EQ(world.stepCount(), steps + 1);
    EXPECT_NEAR(world.interpolationAlpha(), 0.5f, 1e-3f);
    t.engine.tick(1.5f / 60.0f);  // two steps' worth with the carry
    EXPECT_EQ(world.stepCount(), steps + 3);
    float before = body.interpolatedPosition().y;
    glm::vec3 now = ball.transform().position();
    EXPECT_GT(before, now.y) << "drawing lags the simulation a little while falling";
    EXPECT_LT(before - now.y, 0.1f);

    // Long stalls are capped at maxSubSteps.
    world.setMaxSubSteps(3);
    t.engine.tick(0.3f);
    EXPECT_EQ(world.stepCount(), steps + 6);
}

}  // namespace
