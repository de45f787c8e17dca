// Overlap sphere, closest point and ray cast.
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerMask.h"

using namespace physics_test;
using engine::LayerMask;

namespace {

// Checks the questions a PhysicsWorld answers about its colliders: what lies within a sphere,
// which point of a shape is closest, what a ray hits first and which lines outline the shapes.
// Each test builds its own small scene, with no ground, so that only the objects it adds can
// appear in the results. Queries work on the state of the last sync unless auto sync is on, which
// the overlap test steps through. The last test covers how a LayerMask is read from and written to
// JSON.
class QueryTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    engine::Scene& s = t.scene();
    engine::PhysicsWorld& world = s.system<engine::PhysicsWorld>();
    int citizen = engine::Layers::index("Citizen");
    int rival = engine::Layers::index("Rival");
    int building = engine::Layers::index("Building");
};

TEST_F(QueryTest, OverlapSphereHonoursTheMaskAndListsNearestFirst) {
    // Its surface lies exactly on the query radius of 2 (2.5 - 0.5), so finding it shows that the
    // border counts as inside.
    auto& far = sphereObject(s, "FarCitizen", {2.5f, 0, 0}, 0.5f);  // 2 from the centre
    far.setLayer(citizen);
    auto& near = sphereObject(s, "NearRival", {0, 0, 1.5f}, 0.5f);  // 1 from the centre
    near.setLayer(rival);
    // The closest object of all, so its absence from the Citizen and Rival result is the work of
    // the mask alone.
    auto& wall = boxObject(s, "Wall", {0, 0, -1}, {1, 1, 1});  // 0.5 from the centre
    wall.setLayer(building);
    auto& sensor = sphereObject(s, "Sensor", {-1.5f, 0, 0}, 0.5f, true);  // a trigger, 1 away
    sensor.setLayer(citizen);
    // Its surface is 4 - 0.5 = 3.5 away, out of reach until it is moved further down.
    auto& outside = sphereObject(s, "Outside", {0, 0, 4}, 0.5f);
    outside.setLayer(citizen);

    // Gathers names in the order the query returns them, so the comparisons below check the
    // sorting as well as the selection.
    auto names = [&](LayerMask mask, engine::QueryTriggers triggers = engine::QueryTriggers::Collide) {
        std::vector<std::string> out;
        for (auto* c : world.overlapSphere({0, 0, 0}, 2.0f, mask, triggers))
            out.push_back(c->gameObject().name());
        return out;
    };
    LayerMask bite = LayerMask::named({"Citizen", "Rival"});
    EXPECT_EQ(names(bite), (std::vector<std::string>{"NearRival", "Sensor", "FarCitizen"}))
        << "equal distances keep registration order";
    EXPECT_EQ(names(bite, engine::QueryTriggers::Ignore),
              (std::vector<std::string>{"NearRival", "FarCitizen"}));
    EXPECT_EQ(names(LayerMask::layer(building)), (std::vector<std::string>{"Wall"}));
    EXPECT_TRUE(names(LayerMask::nothing()).empty());

    // Moves are seen from the next sync (each frame does one after movement, or on request).
    outside.transform().setPosition({0, 0, 2.2f});
    // Outside is now 1.7 away but still missing, because the query uses its position from the last
    // sync; after the sync it sorts between 1 and 2.
    EXPECT_EQ(names(LayerMask::layer(citizen)), (std::vector<std::string>{"Sensor", "FarCitizen"}));
    world.syncTransforms();
    EXPECT_EQ(names(LayerMask::layer(citizen)),
              (std::vector<std::string>{"Sensor", "Outside", "FarCitizen"}));
    // Unlike a move, deactivating takes the collider out of the results without a sync.
    far.setActive(false);
    EXPECT_EQ(names(LayerMask::layer(citizen)), (std::vector<std::string>{"Sensor", "Outside"}));
    world.setAutoSyncTransforms(true);
    outside.transform().setPosition({0, 0, 9});
    EXPECT_EQ(names(LayerMask::layer(citizen)), (std::vector<std::string>{"Sensor"})) << "exact, at a cost";
}

TEST_F(QueryTest, ClosestPointOnARotatedScaledBoxFromOutsideAndInside) {
    // Size (1, 2, 3) scaled x2 on x, turned 90 degrees about y: it spans x 8.5..11.5, y -1..1, z -1..1.
    auto& o = boxObject(s, "Box", {10, 0, 0}, {1, 2, 3});
    o.transform().setLocalScale({2, 1, 1});
    o.transform().setEulerAngles({0, 90, 0});
    auto* box = o.getComponent<engine::BoxCollider>();
    struct Case {
        glm::vec3 point, expected;
    };
    std::vector<Case> cases = {
        {{20, 0, 0}, {11.5f, 0, 0}},                   // face
        {{10, 5, 0}, {10, 1, 0}},                      // top
        {{10, 0, -7}, {10, 0, -1}},                    // side (the scaled local x axis)
        {{13, 3, 3}, {11.5f, 1, 1}},                   // corner
        {{10.2f, 0.3f, -0.4f}, {10.2f, 0.3f, -0.4f}},  // inside: the point itself
    };
    for (auto& c : cases) {
        // In world space the turned box is still aligned with the axes, so the answer is the point
        // clamped on each axis: (13, 3, 3) gives x 11.5, y 1, z 1.
        glm::vec3 got = world.closestPoint(*box, c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    }
}

TEST_F(QueryTest, ClosestPointOnSpheresAndCapsules) {
    auto& ball = sphereObject(s, "Ball", {0, 0, 0}, 1.0f);
    glm::vec3 p = ball.getComponent<engine::SphereCollider>()->closestPoint({0, 5, 0});
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    auto& pill = s.createObject("Pill");
    auto& cap = pill.addComponent<engine::CapsuleCollider>();
    cap.setRadius(0.5f);
    // The height includes both round ends, so the straight part reaches 3 / 2 - 0.5 = 1 up and
    // down.
    cap.setHeight(3.0f);  // cap centres at y = +-1
    // At y = 0.5 the point is level with the straight part, so the nearest spot is straight across
    // at the radius. The point above the pill meets the round end instead, at 1 + 0.5 = 1.5.
    glm::vec3 side = cap.closestPoint({4, 0.5f, 0});
    EXPECT_NEAR(side.x, 0.5f, 1e-5f);
    EXPECT_NEAR(side.y, 0.5f, 1e-5f);
    glm::vec3 top = cap.closestPoint({0, 10, 0});
    EXPECT_NEAR(top.y, 1.5f, 1e-5f);
}

TEST_F(QueryTest, RaycastFindsTheNearestHitOnTheMask) {
    auto& a = boxObject(s, "A", {0, 0, 0}, {2, 2, 2});
    a.setLayer(building);
    auto& b = sphereObject(s, "B", {-4, 0, 0}, 1.0f);
    b.setLayer(citizen);
    auto hit = world.raycast({-10, 0.5f, 0}, {1, 0, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "B");
    // The ray passes 0.5 above the ball's centre, where half the chord is sqrt(1 - 0.25), about
    // 0.866, so it enters after about 5.134.
    EXPECT_NEAR(hit->distance, 10 - 4 - std::sqrt(1.0f - 0.25f), 1e-4f);

    // The mask lets the ray pass through B and reach A's face at x = -1, 9 from the start; the
    // normal points back against the ray.
    hit = world.raycast({-10, 0.5f, 0}, {1, 0, 0}, 100.0f, LayerMask::layer(building));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "A");
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-4f);

    EXPECT_FALSE(world.raycast({-10, 0.5f, 0}, {1, 0, 0}, 5.0f, LayerMask::layer(building))) << "too short";
    // A ray that begins within a collider does not report that collider, so callers cannot use it
    // to find out what they are standing in.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}, 50.0f, LayerMask::layer(building))) << "starts inside";
    EXPECT_FALSE(world.raycast({-10, 5, 0}, {1, 0, 0}, 100.0f)) << "passes above";
}

TEST_F(QueryTest, DebugLinesOutlineEveryCollider) {
    boxObject(s, "Box", {0, 0, 0}, {1, 1, 1});
    int lines = 0;
    world.debugLines([&](const glm::vec3& a, const glm::vec3& b, const glm::vec4&) {
        ++lines;
        // A unit cube has 12 edges of length 1. Checking each length rules out diagonals, which
        // the count alone would let through.
        EXPECT_NEAR(glm::distance(a, b), 1.0f, 1e-4f);
    });
    EXPECT_EQ(lines, 12);
}

TEST_F(QueryTest, LayerMasksReadFromContent) {
    engine::Json j = engine::Json::array({"Rival", "Citizen"});  // written in layer order
    LayerMask m;
    engine::FieldCodec<LayerMask>::read(j, m, engine::ReadContext{"test", "", nullptr});
    // The names are given in the other order here, because a mask is a set and their order carries
    // no meaning.
    EXPECT_EQ(m, LayerMask::named({"Citizen", "Rival"}));
    // Writing lists the names in layer order, so j comes back the same only because it was written
    // that way.
    EXPECT_EQ(engine::FieldCodec<LayerMask>::write(m, {}), j);
    // An unknown layer name is an error and is not skipped, so a misspelt name in content cannot
    // quietly shrink a mask.
    EXPECT_THROW(engine::FieldCodec<LayerMask>::read(engine::Json::array({"Nope"}), m, engine::ReadContext{}),
                 engine::ContentError);
    // A plain string takes the place of the array here, and the read replaces whatever m held
    // before.
    engine::FieldCodec<LayerMask>::read(engine::Json("Everything"), m, engine::ReadContext{});
    EXPECT_EQ(m, LayerMask::everything());
}

}  // namespace
