// Trigger and collision begins and ends: once each, to every component of both objects, also when
// a side goes away while touching.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/CollisionMatrix.h"

using namespace physics_test;
using engine::GameObject;

namespace {

// Moves, disables, destroys, scales and relayers colliders in a running engine, then compares the
// begin and end hooks that ContactLog components wrote down with the exact sequence expected. The
// fixture holds a solid building box whose face is at x = 1 and a trigger sphere parked out of
// reach at x = 5; touch() brings them together. Hooks for moves arrive while frames run, so the
// tests change a transform, run frames and only then read the logs. The Collisions tests at the
// end build their own engine and use dynamic bodies instead.
class ContactTest : public ::testing::Test {
public:
    // Members initialise in declaration order: the engine must come before the scene reference,
    // the scene before the objects, and the objects before the logs added to them.
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    // A building (static box) and a monster whose trigger sphere is moved by hand.
    GameObject& building = boxObject(s, "Building", {0, 1, 0}, {2, 2, 2});
    GameObject& monster = sphereObject(s, "Monster", {5, 1, 0}, 0.5f, true);
    ContactLog& buildingLog = building.addComponent<ContactLog>();
    ContactLog& monsterLog = monster.addComponent<ContactLog>();
    // A second log on the same object, to show that a hook goes to each component and not just the
    // first one found.
    ContactLog& monsterLog2 = monster.addComponent<ContactLog>();

    // At x = 1.2 the sphere spans 0.7 to 1.7, so it reaches 0.3 past the building's face. One
    // frame is enough for the begin to be delivered.
    void touch() {
        monster.transform().setPosition({1.2f, 1, 0});
        t.frames(1);
    }
};

TEST_F(ContactTest, TriggerAgainstStaticBoxBeginsOnceAndEndsOnce) {
    t.frames(2);
    EXPECT_TRUE(monsterLog.events.empty());
    touch();
    t.frames(10);  // resting inside: no repeats
    monster.transform().setPosition({5, 1, 0});
    t.frames(3);
    std::vector<std::string> expectMonster{"trigger+:Building", "trigger-:Building"};
    EXPECT_EQ(monsterLog.events, expectMonster);
    EXPECT_EQ(monsterLog2.events, expectMonster) << "every component of the object hears it";
    EXPECT_EQ(buildingLog.events, (std::vector<std::string>{"trigger+:Monster", "trigger-:Monster"}));
    ASSERT_FALSE(monsterLog.contacts.empty());
    // ContactLog appends to contacts and events together, so contacts[0] belongs to the first
    // event, the begin.
    EXPECT_EQ(monsterLog.contacts[0].otherCollider.get(), building.getComponent<engine::BoxCollider>());
}

TEST_F(ContactTest, EndIsDeliveredWhenASideGoesAway) {
    struct Case {
        const char* name;
        std::function<void(ContactTest&)> leave;
        std::function<void(ContactTest&)> back;
    };
    // All cases share the fixture's objects, so back must fully undo leave, or the next case could
    // not touch again.
    std::vector<Case> cases = {
        {"collider disabled",
         [](ContactTest& f) { f.building.getComponent<engine::BoxCollider>()->setEnabled(false); },
         [](ContactTest& f) { f.building.getComponent<engine::BoxCollider>()->setEnabled(true); }},
        {"own trigger disabled",
         [](ContactTest& f) { f.monster.getComponent<engine::SphereCollider>()->setEnabled(false); },
         [](ContactTest& f) { f.monster.getComponent<engine::SphereCollider>()->setEnabled(true); }},
        {"object deactivated", [](ContactTest& f) { f.building.setActive(false); },
         [](ContactTest& f) { f.building.setActive(true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves two begins and two ends in the list; without the clear the
        // exact comparisons below would fail.
        monsterLog.events.clear();
        touch();
        ASSERT_EQ(monsterLog.events, (std::vector<std::string>{"trigger+:Building"}));
        c.leave(*this);
        // No frame runs between leave and this check, so the end has to be delivered from within
        // the disabling call itself.
        EXPECT_EQ(monsterLog.events, (std::vector<std::string>{"trigger+:Building", "trigger-:Building"}))
            << "the end comes at once";
        t.frames(3);
        EXPECT_EQ(monsterLog.count("trigger-:Building"), 1);
        c.back(*this);
        t.frames(1);
        EXPECT_EQ(monsterLog.count("trigger+:Building"), 2) << "touching again begins again";
        // Leaves by moving this time, which gives the second end and parks the sphere clear of the
        // box for the next case.
        monster.transform().setPosition({5, 1, 0});
        t.frames(1);
        EXPECT_EQ(monsterLog.count("trigger-:Building"), 2);
    }
}

TEST_F(ContactTest, DestroyingOneSideEndsTheContactForTheOther) {
    touch();
    // The log is a component of the building and goes with it. Copying the shared pointer first
    // keeps the event list readable after the destruction.
    auto buildingEvents = buildingLog.store;
    building.destroy();
    EXPECT_EQ(monsterLog.count("trigger-:Building"), 0) << "destruction waits for the end of the frame";
    t.frames(1);
    EXPECT_EQ(monsterLog.events, (std::vector<std::string>{"trigger+:Building", "trigger-:Building"}));
    EXPECT_EQ(*buildingEvents, (std::vector<std::string>{"trigger+:Monster"}))
        << "the destroyed object hears nothing more";

    // Second spans z 1.5 to 2.5, while the sphere still sits at z = 0 and reaches only 0.5, so
    // nothing begins until the monster is moved to z = 1.8.
    auto& second = boxObject(s, "Second", {1.2f, 1, 2}, {1, 1, 1});
    auto& secondLog = second.addComponent<ContactLog>();
    monster.transform().setPosition({1.2f, 1, 1.8f});
    t.frames(1);
    ASSERT_EQ(secondLog.events, (std::vector<std::string>{"trigger+:Monster"}));
    monster.destroy();
    t.frames(2);
    EXPECT_EQ(secondLog.events, (std::vector<std::string>{"trigger+:Monster", "trigger-:Monster"}));
}

// A hook that switches the other side off mid-delivery (a building smashed by the touch) must not
// break the delivery of the other contacts of the same step.
TEST_F(ContactTest, HooksMayDisableCollidersWhileContactsAreDelivered) {
    struct Smasher : engine::Component {
        void onTriggerBegin(const engine::Contact& c) override {
            if (auto* box = c.other->getComponent<engine::BoxCollider>()) box->setEnabled(false);
        }
    };
    auto& other = boxObject(s, "Other", {1.2f, 1, 1.4f}, {1, 2, 1});
    auto& otherLog = other.addComponent<ContactLog>();
    monster.addComponent<Smasher>();
    monster.transform().setPosition({1.2f, 1, 0.8f});  // touches both boxes at once
    t.frames(2);
    // Which box is smashed first is left open: the checks ask for two begins in total and for an
    // end to match each begin.
    EXPECT_EQ(monsterLog.count("trigger+:Building") + monsterLog.count("trigger+:Other"), 2);
    EXPECT_EQ(monsterLog.count("trigger-:Building"), monsterLog.count("trigger+:Building"));
    EXPECT_EQ(monsterLog.count("trigger-:Other"), monsterLog.count("trigger+:Other"));
    EXPECT_EQ(otherLog.count("trigger+:Monster"), otherLog.count("trigger-:Monster"));
}

TEST_F(ContactTest, AGrowingTriggerReachesWhatItDidNotTouch) {
    monster.transform().setPosition({2.5f, 1, 0});  // 1.5 from the building's face, radius 0.5
    t.frames(2);
    EXPECT_TRUE(monsterLog.events.empty());
    // The position stays the same, so the scale change alone has to refresh the shape: radius 2
    // now covers the distance of 1.5.
    monster.transform().setLocalScale(glm::vec3(4.0f));  // a level up: radius 2
    t.frames(1);
    EXPECT_EQ(monsterLog.events, (std::vector<std::string>{"trigger+:Building"}));
}

// Creeping by less than the broadphase box reaches ahead still begins at the very step the shapes
// first overlap and ends at the step they part, in both directions of travel.
TEST_F(ContactTest, ACreepingTriggerBeginsAndEndsAtTheStepItTouchesAndLeaves) {
    auto gapAt = [&](float gap) {  // the building's face is at x = 1, the sphere's radius 0.5
        monster.transform().setPosition({1.5f + gap, 1, 0});
        t.frames(1);
    };
    gapAt(0.3f);
    t.frames(2);
    int begun = -1;
    // Gaps shrink by 0.04 a step: 0.02 at k = 7, then -0.02 at k = 8. If no begin ever comes,
    // begun stays -1 and the check below fails.
    for (int k = 1; k <= 10 && begun < 0; ++k) {
        gapAt(0.3f - 0.04f * float(k));
        if (monsterLog.count("trigger+:Building")) begun = k;
    }
    EXPECT_EQ(begun, 8) << "the first step with a negative gap (-0.02)";
    int ended = -1;
    // Beginning needs an overlap, but ending needs a gap above 0.01, so a contact already begun
    // survives gap 0 at k = 5 and 0.008 at k = 7.
    for (int k = 1; k <= 12 && ended < 0; ++k) {
        gapAt(-0.02f + 0.004f * float(k));
        if (monsterLog.count("trigger-:Building")) ended = k;
    }
    EXPECT_EQ(ended, 8) << "the first step more than 0.01 apart (0.012)";
    EXPECT_EQ(monsterLog.events, (std::vector<std::string>{"trigger+:Building", "trigger-:Building"}));
}

TEST_F(ContactTest, LeavingTheSceneDeliversNoHooks) {
    // Static because a local struct's methods cannot use the automatic variables of the enclosing
    // function.
    static int ends = 0;
    struct EndCounter : engine::Component {
        void onTriggerEnd(const engine::Contact&) override { ++ends; }
    };
    monster.addComponent<EndCounter>();
    building.addComponent<EndCounter>();
    touch();
    // Reset after the touch, so that only ends delivered during the scene change are counted.
    ends = 0;
    t.engine.registerScene("Empty", [](engine::Scene&) {});
    t.engine.loadScene("Empty");
    // Asks the engine for the current scene, since the reference s stays bound to the old one. The
    // new name shows that the change has already happened when ends is checked.
    EXPECT_EQ(t.engine.scene().name(), "Empty");
    EXPECT_EQ(ends, 0) << "a scene being torn down hears no contact ends";
    t.frames(2);
}

TEST_F(ContactTest, StaticCollidersNeverTouchEachOther) {
    // The boxes overlap from x = -0.5 to 1 and one is a trigger, yet neither has a body or is
    // moved after creation. The monster has no body either, but it is moved.
    auto& overlapping = boxObject(s, "Overlapping", {0.5f, 1, 0}, {2, 2, 2}, true);
    auto& log = overlapping.addComponent<ContactLog>();
    t.frames(5);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(buildingLog.events.empty());
}

TEST(Collisions, DynamicBodyLandingOnTheGroundBeginsOnceAndRests) {
    testing_support::TestEngine t;
    auto& g = ground(t.scene());
    auto& groundLog = g.addComponent<ContactLog>();
    auto& ball = sphereObject(t.scene(), "Ball", {0, 2, 0}, 0.5f);
    ball.addComponent<engine::Rigidbody>();
    auto& ballLog = ball.addComponent<ContactLog>();
    // The fall of 1.5 m takes a little over half a second; the rest of the time shows that resting
    // adds no further begins or ends.
    t.seconds(3);
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"hit+:Ground"}));
    EXPECT_EQ(groundLog.events, (std::vector<std::string>{"hit+:Ball"}));
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    ASSERT_EQ(ballLog.contacts.size(), 1u);
    EXPECT_GT(ballLog.contacts[0].normal.y, 0.9f) << "normal points from the ground towards the ball";
    // The same contact has opposite normals in the two logs: each receiver gets the one pointing
    // from the other object towards itself.
    EXPECT_LT(groundLog.contacts[0].normal.y, -0.9f);
}

TEST(Collisions, TheLayerMatrixFromContentDecidesWhatTouches) {
    testing_support::TestEngine t;
    auto& player = boxObject(t.scene(), "Player", {0, 0, 0}, {2, 2, 2});
    int playerLayer = engine::Layers::index("Player");
    int debrisLayer = engine::Layers::index("Debris");
    ASSERT_GE(playerLayer, 0) << "content/Layers.json names the layers";
    ASSERT_GE(debrisLayer, 0);
    EXPECT_FALSE(engine::CollisionMatrix::collides(debrisLayer, playerLayer));
    player.setLayer(playerLayer);
    auto& log = player.addComponent<ContactLog>();

    // The sphere spans x 0 to 1, well inside the player's box, so only the layer matrix can keep
    // the pair from colliding.
    auto& piece = sphereObject(t.scene(), "Piece", {0.5f, 0, 0}, 0.5f);
    piece.setLayer(debrisLayer);
    // Without gravity the piece stays where it is, still overlapping the player when its layer
    // changes.
    piece.addComponent<engine::Rigidbody>().setUseGravity(false);
    t.frames(3);
    EXPECT_TRUE(log.events.empty()) << "debris passes through the player";

    piece.setLayer(0);  // a layer change is picked up like a move
    t.frames(2);
    // Counts begins only, so an end that follows as the piece is pushed out would not matter.
    EXPECT_EQ(log.count("hit+:Piece"), 1);
}

}  // namespace
