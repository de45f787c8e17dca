// Bad sizes, non-finite positions and bad arguments: one clear error line, a defined state, no crash.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

using namespace physics_test;

namespace {

// Compares false with every number, itself included, so a size check has to be written to reject
// it.
const float kNaN = std::nanf("");

// Each case breaks one collider, lets frames pass, then repairs it. While broken it must stay out
// of the world with a single error; once fixed it must enter by itself on the next frame.
TEST(BadInput, BadSizesAndPlacesLeaveTheColliderOutUntilFixed) {
    struct Case {
        const char* name;
        // Returns the base type so that one table can hold boxes, spheres and capsules. The
        // lambdas spell out that return type, since they would otherwise return a copy or a
        // different type.
        std::function<engine::Collider&(engine::GameObject&)> make;  // builds a broken collider
        std::function<void(engine::Collider&)> fix;
        const char* message;
    };
    std::vector<Case> cases = {
        {"zero box",
         [](engine::GameObject& o) -> engine::Collider& {
             auto& b = o.addComponent<engine::BoxCollider>();
             // One side of zero is enough to reject the box, though the other two are valid.
             b.setSize({0, 1, 1});
             return b;
         },
         [](engine::Collider& c) {
             // The cast is valid because each fix only receives the collider made by its own case.
             static_cast<engine::BoxCollider&>(c).setSize({1, 1, 1});
         },
         "size must be positive"},
        {"negative sphere",
         [](engine::GameObject& o) -> engine::Collider& {
             auto& b = o.addComponent<engine::SphereCollider>();
             b.setRadius(-1);
             return b;
         },
         [](engine::Collider& c) { static_cast<engine::SphereCollider&>(c).setRadius(1); },
         "size must be positive"},
        {"NaN capsule",
         [](engine::GameObject& o) -> engine::Collider& {
             auto& b = o.addComponent<engine::CapsuleCollider>();
             // Not a number is reported with the same message as a zero or negative size.
             b.setHeight(kNaN);
             return b;
         },
         [](engine::Collider& c) { static_cast<engine::CapsuleCollider&>(c).setHeight(2); },
         "size must be positive"},
        {"NaN position",
         [](engine::GameObject& o) -> engine::Collider& {
             // Set before the collider is added, so the collider never has a valid place. Its size
             // is left at the default, which makes the position the only fault.
             o.transform().setPosition({kNaN, 0, 0});
             return o.addComponent<engine::BoxCollider>();
         },
         [](engine::Collider& c) {
             c.transform().setPosition({0, 0, 0});
         },
         "not a finite number"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        auto& world = t.scene().system<engine::PhysicsWorld>();
        engine::LogCapture log;
        auto& o = t.scene().createObject("Broken");
        engine::Collider& col = c.make(o);
        // Several frames with only one error: the fault is reported once, not on every attempt.
        t.frames(3);
        EXPECT_EQ(log.errorCount(), 1) << log.errors();
        EXPECT_TRUE(log.hasError("'Broken'")) << log.errors();
        EXPECT_TRUE(log.hasError(c.message)) << log.errors();
        EXPECT_FALSE(col.inWorld());
        // Asks the world itself as well, since the flag alone would not show a shape left behind.
        EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 5).empty());
        c.fix(col);
        t.frames(1);
        EXPECT_TRUE(col.inWorld());
        EXPECT_EQ(world.overlapSphere({0, 0, 0}, 5).size(), 1u);
        // Still the single error from before, so the repair logged nothing new.
        EXPECT_EQ(log.errorCount(), 1);
    }
}

// Each bad call must log one error and change nothing, or return an empty result. The frames at
// the end then show that no bad value got into the simulation.
TEST(BadInput, BadArgumentsAreReportedAndIgnored) {
    testing_support::TestEngine t;
    auto& world = t.scene().system<engine::PhysicsWorld>();
    ground(t.scene());
    auto& crate = boxObject(t.scene(), "Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& body = crate.addComponent<engine::Rigidbody>();
    auto& hero = t.scene().createObject("Hero");
    auto& cc = hero.addComponent<engine::CharacterController>();
    // Five units from the crate, so the two do not touch during the frames below.
    hero.transform().setPosition({5, 0, 0});
    engine::LogCapture log;

    body.setMass(0.0f);
    // The refused zero leaves the previous mass in place, here the default of 1.
    EXPECT_EQ(body.mass(), 1.0f);
    body.addForce({kNaN, 0, 0});
    body.addImpulse({0, kNaN, 0});
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, -1.0f).empty());
    // A zero vector gives the ray no direction, even though the start and the length are fine.
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, 0, 0}, 10.0f));
    EXPECT_EQ(cc.move({kNaN, 0, 0}), engine::CollisionNone);
    // Six bad calls and six errors: mass, force, impulse, sphere query, ray and move.
    EXPECT_EQ(log.errorCount(), 6) << log.errors();
    // A bad force would only reach the positions once the simulation has stepped.
    t.frames(10);
    EXPECT_TRUE(std::isfinite(crate.transform().position().x));
    EXPECT_TRUE(std::isfinite(hero.transform().position().x));
}

// Covers the content path: fields set from a template, links between its components, copying by
// instantiate() and the refusal of an unknown field.
TEST(BadInput, ContentSetsPhysicsFieldsAndRejectsUnknownOnes) {
    testing_support::TestEngine t;
    t.scene().system<engine::PhysicsWorld>();  // loads the layer names templates refer to
    auto tmpl = engine::Template::parse("Props/TestCar", R"({
        "name": "Car", "layer": "Vehicle", "position": [0, 3, 0],
        "components": [
            {"type": "BoxCollider", "Size": [2, 1, 4], "Center": [0, 0.5, 0]},
            {"type": "SphereCollider", "Radius": 3, "IsTrigger": true, "Enabled": false},
            {"type": "Rigidbody", "Mass": 800, "IsKinematic": true}
        ]})");
    auto& car = tmpl->instantiate(t.scene());
    auto* box = car.getComponent<engine::BoxCollider>();
    auto* body = car.getComponent<engine::Rigidbody>();
    ASSERT_TRUE(box && body);
    EXPECT_EQ(car.layer(), engine::Layers::index("Vehicle"));
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 4));
    EXPECT_EQ(body->mass(), 800.0f);
    EXPECT_TRUE(body->isKinematic());
    // The content turned off this one component; the box on the same object stays in the world.
    EXPECT_FALSE(car.getComponent<engine::SphereCollider>()->enabled());
    // The template lists the body after the box, so the link must not depend on that order.
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_TRUE(box->inWorld());
    // There is no ground here, so a body that was not kinematic would have fallen well below 3 in
    // half a second.
    t.frames(30);
    EXPECT_EQ(car.transform().position().y, 3.0f) << "kinematic: stays where content put it";

    auto copy = t.scene().instantiate(car).getComponent<engine::BoxCollider>();
    EXPECT_EQ(copy->size(), glm::vec3(2, 1, 4)) << "clones copy the fields";

    // The misspelt field is rejected while parsing, before any object is made from the template.
    EXPECT_THROW(engine::Template::parse("Props/Bad",
                                         R"({"components": [{"type": "BoxCollider", "Sise": [1, 1, 1]}]})"),
                 engine::ContentError);
}

}  // namespace
