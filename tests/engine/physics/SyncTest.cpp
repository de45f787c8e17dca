// A sync picks up every collider and body whose transform or layer changed since the last one, however
// the change came: a move of the object or of one above it, a move after someone else read the
// transform, a collider that left while its move was waiting.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"

using namespace physics_test;

namespace {

class SyncTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    engine::PhysicsWorld& world = s.system<engine::PhysicsWorld>();

    // What a downward ray at x hits, by object name ("" for nothing).
    std::string below(float x, engine::LayerMask mask = engine::LayerMask::everything()) {
        auto hit = world.raycast({x, 10, 0}, {0, -1, 0}, 20.0f, mask);
        return hit ? hit->collider->gameObject().name() : "";
    }
};

TEST_F(SyncTest, MovesReachQueriesAtTheNextSyncHoweverTheyCame) {
    auto& a = boxObject(s, "A", {0, 0, 0}, {1, 1, 1});
    auto& parent = s.createObject("Parent");
    auto& b = boxObject(s, "B", {20, 0, 0}, {1, 1, 1});
    b.transform().setParent(&parent.transform());
    world.syncTransforms();
    ASSERT_EQ(below(0), "A");
    ASSERT_EQ(below(20), "B");

    // Read by someone else between the move and the sync, then moved again.
    a.transform().setPosition({5, 0, 0});
    EXPECT_EQ(a.transform().position().x, 5.0f);
    a.transform().setPosition({10, 0, 0});
    // Moved through its parent only.
    parent.transform().setPosition({10, 0, 0});
    EXPECT_EQ(below(10), "") << "queries see the last sync";
    world.syncTransforms();
    EXPECT_EQ(below(0), "");
    EXPECT_EQ(below(10), "A");
    EXPECT_EQ(below(30), "B");

    // Nothing moved: a sync changes nothing.
    world.syncTransforms();
    EXPECT_EQ(below(10), "A");
    EXPECT_EQ(below(30), "B");
}

// The broadphase keeps a padded box around a moving collider; queries still see exactly where it is.
TEST_F(SyncTest, QueriesSeeTheExactPlaceAfterASmallMove) {
    auto& a = boxObject(s, "A", {-1, 0, 0}, {1, 1, 1});
    world.syncTransforms();
    a.transform().setPosition({0, 0, 0});  // now a moving collider: x from -0.5 to 0.5
    world.syncTransforms();
    a.transform().setPosition({0.03f, 0, 0});
    world.syncTransforms();
    EXPECT_EQ(below(-0.49f), "") << "the old place is empty";
    EXPECT_EQ(below(0.52f), "A");
    EXPECT_TRUE(world.overlapSphere({-0.5f, 0, 0}, 0.02f).empty());
    EXPECT_EQ(world.overlapSphere({0.55f, 0, 0}, 0.03f).size(), 1u);
    a.transform().setPosition({-0.03f, 0, 0});  // and back against the way it went
    world.syncTransforms();
    EXPECT_EQ(below(0.49f), "");
    EXPECT_EQ(below(-0.52f), "A");
}

// Creeping in steps too small to leave its padded box at once, it leaves it again and again: queries
// find it all along the way, and a trigger it creeps into begins when it reaches it.
TEST_F(SyncTest, AColliderCreepingFarInSmallStepsIsFoundAllTheWay) {
    auto& a = boxObject(s, "A", {0, 0, 0}, {1, 1, 1});
    auto& gate = boxObject(s, "Gate", {29.8f, 0, 0}, {1, 1, 1}, true);
    auto& log = gate.addComponent<ContactLog>();
    world.syncTransforms();
    for (int step = 1; step <= 580; ++step) {
        const float x = 0.05f * static_cast<float>(step);
        a.transform().setPosition({x, 0, 0});
        world.step(1.0f / 60.0f);
        if (step % 20 != 0) continue;
        ASSERT_EQ(below(x + 0.2f), "A") << "at x = " << x;
        ASSERT_EQ(below(x - 0.55f), "") << "at x = " << x;
        ASSERT_EQ(world.overlapSphere({x, 0.53f, 0}, 0.05f).size(), 1u) << "at x = " << x;
        // The gate spans x 29.3..30.3: A reaches into it once its centre passes 28.8.
        ASSERT_EQ(log.count("trigger+:A"), x > 28.8f ? 1 : 0) << "at x = " << x;
    }
}

TEST_F(SyncTest, AMoveWaitingWhenAnotherColliderLeavesIsNotLost) {
    // Leaving fills the gap with the last registered collider: its waiting move must go with it.
    auto& first = boxObject(s, "First", {0, 0, 0}, {1, 1, 1});
    boxObject(s, "Middle", {5, 0, 0}, {1, 1, 1});
    auto& last = boxObject(s, "Last", {10, 0, 0}, {1, 1, 1});
    world.syncTransforms();
    last.transform().setPosition({15, 0, 0});
    first.setActive(false);
    world.syncTransforms();
    EXPECT_EQ(below(0), "");
    EXPECT_EQ(below(5), "Middle");
    EXPECT_EQ(below(10), "");
    EXPECT_EQ(below(15), "Last");
}

TEST_F(SyncTest, LayerChangesAndBodyMovesArePickedUp) {
    int citizen = engine::Layers::index("Citizen"), building = engine::Layers::index("Building");
    auto& box = boxObject(s, "Box", {0, 0, 0}, {1, 1, 1});
    box.setLayer(citizen);
    auto& crate = boxObject(s, "Crate", {5, 0, 0}, {1, 1, 1});
    auto& rb = crate.addComponent<engine::Rigidbody>();
    rb.setKinematic(true);
    world.syncTransforms();
    ASSERT_EQ(below(0, engine::LayerMask::layer(citizen)), "Box");

    box.setLayer(building);
    crate.transform().setPosition({8, 0, 0});
    world.syncTransforms();
    EXPECT_EQ(below(0, engine::LayerMask::layer(citizen)), "");
    EXPECT_EQ(below(0, engine::LayerMask::layer(building)), "Box");
    EXPECT_EQ(below(5), "");
    EXPECT_EQ(below(8), "Crate");
}

}  // namespace
