// Building the mesh from the scene's static colliders, sampling points on it, and rebuilding it
// when a building goes.
#include <gtest/gtest.h>

#include "NavTestCity.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshSurface.h"

using namespace nav_test;

namespace {

TEST(NavMesh, BuildsFromTheStaticCollidersAndLogsTheTime) {
    City c;
    // The capture starts before the build so that it sees the line the build logs.
    engine::LogCapture log;
    ASSERT_TRUE(c.nav.build(citySettings()));
    EXPECT_NE(log.infos().find("navigation mesh built in"), std::string::npos) << log.infos();
    EXPECT_GT(c.nav.lastBuild().tiles, 4) << "a 60 m city in 8 m tiles";
    EXPECT_GT(c.nav.lastBuild().polygons, 0);
    EXPECT_EQ(log.errorCount(), 0) << log.errors();
}

TEST(NavMesh, SamplingFindsTheNearestPointOrReportsNone) {
    City c;
    ASSERT_TRUE(c.nav.build(citySettings()));
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        bool found;
    };
    // The three points beside or in the building differ in reach. From x 5.2 a reach of 0.2 ends
    // at 5.4, short of the mesh edge near 5.5, while a reach of 1.0 goes past it. From the centre
    // even 2.0 does not get out of the footprint.
    std::vector<Case> cases = {
        {"on open ground", {15, 0, 15}, 0.5f, true},
        {"a little above the ground", {15, 1.0f, 15}, 1.5f, true},
        {"inside the building's footprint", {0, 0, 0}, 2.0f, false},
        {"next to the building, inside the padding", {5.2f, 0, 0}, 0.2f, false},
        {"next to the building, within reach", {5.2f, 0, 0}, 1.0f, true},
        {"on the roof (not walkable)", {0, 10, 0}, 1.0f, false},
        {"outside the city", {100, 0, 0}, 5.0f, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto hit = c.nav.samplePosition(k.point, k.maxDistance);
        EXPECT_EQ(hit.has_value(), k.found);
        if (hit) {
            EXPECT_LE(hit->distance, k.maxDistance);
            // The distance is measured in three dimensions, so height uses up reach as well: the
            // point 1 unit above the ground is found because its reach is 1.5.
            EXPECT_NEAR(glm::distance(hit->position, k.point), hit->distance, 1e-4f);
            EXPECT_NEAR(hit->position.y, 0.0f, 0.25f);
            EXPECT_FALSE(insideBuilding(hit->position));
        }
    }
    auto beside = c.nav.samplePosition({5.2f, 0, 0}, 1.0f);
    ASSERT_TRUE(beside);
    EXPECT_NEAR(beside->position.x, 5.5f, 0.3f) << "the building is padded by the agent radius";
    EXPECT_FALSE(c.nav.samplePosition({15, 0, 15}, 1.0f, 0u)) << "no area in the mask";
}

// The building is first shaken and put back, which must leave the ground closed, and then loses
// its collider, which must open it. The number of path corners tells the two apart: three or more
// bend around the building, two are just the start and the end.
TEST(NavMesh, ASmashedBuildingOpensItsFootprint) {
    City c;
    ASSERT_TRUE(c.nav.build(citySettings()));
    auto around = c.nav.findPath({-12, 0, 0}, {12, 0, 0});
    ASSERT_GE(around.size(), 3u) << "the path bends around the building";
    // A hit shakes the building: it moves a little and stays an obstacle.
    c.building.transform().setEulerAngles({0, 1, 1});
    // A frame runs between the two poses so that the tilt is there to be noticed; set back at
    // once, it could pass unseen.
    c.t.frames(2);
    c.building.transform().setEulerAngles({0, 0, 0});
    c.t.frames(2);
    // Any waiting tiles are finished first, so the queries below see the final mesh and not one
    // that has yet to catch up.
    c.nav.rebuildPendingTiles();
    EXPECT_FALSE(c.nav.samplePosition({0, 0, 0}, 0.5f));
    EXPECT_GE(c.nav.findPath({-12, 0, 0}, {12, 0, 0}).size(), 3u);
    // Smashed: the collider goes off (and a rigid body sends it flying).
    c.building.getComponent<engine::BoxCollider>()->setEnabled(false);
    c.t.frames(1);
    // The footprint touches more than one tile, so some are still waiting after the first frame.
    EXPECT_GT(c.nav.pendingTiles(), 0u) << "one tile per frame";
    c.nav.rebuildPendingTiles();
    EXPECT_TRUE(c.nav.samplePosition({0, 0, 0}, 0.5f));
    auto straight = c.nav.findPath({-12, 0, 0}, {12, 0, 0});
    EXPECT_EQ(straight.size(), 2u);
}

// Static colliders on the mesh's layers change it; those on other layers (a crowd's) never do.
TEST(NavMesh, ABuildingPutUpAfterTheBuildClosesItsGroundAndAnotherLayerLeavesItOpen) {
    City c;
    ASSERT_TRUE(c.nav.build(citySettings()));
    box(c.s, "Kiosk", "Default", {15, 1, 15}, {3, 2, 3});
    c.t.frames(2);
    EXPECT_EQ(c.nav.pendingTiles(), 0u) << "Default is none of the mesh's layers";
    EXPECT_TRUE(c.nav.samplePosition({15, 0, 15}, 0.5f));
    auto& shop = box(c.s, "Shop", "Default", {-15, 1, -15}, {3, 2, 3});
    // This frame passes while the shop is still on Default, so the layer change below happens to a
    // collider that is already in the scene and not to a new one.
    c.t.frames(1);
    shop.setLayer(engine::Layers::index("Building"));  // now part of the city
    box(c.s, "Tower", "Building", {15, 5, -15}, {3, 10, 3});
    c.t.frames(1);
    EXPECT_GT(c.nav.pendingTiles(), 0u);
    c.nav.rebuildPendingTiles();
    EXPECT_FALSE(c.nav.samplePosition({15, 0, -15}, 0.5f)) << "the tower's footprint";
    EXPECT_FALSE(c.nav.samplePosition({-15, 0, -15}, 0.5f)) << "the shop's footprint";
    // The kiosk's ground is still open after the rebuild, so rebuilding for other colliders does
    // not pull in a layer outside the mesh's own.
    EXPECT_TRUE(c.nav.samplePosition({15, 0, 15}, 0.5f));
}

TEST(NavMesh, ASurfaceOnALevelBuildsAtTheStart) {
    City c;
    auto level = engine::Template::parse("Levels/Test", R"({
        "name": "Level",
        "components": [{"type": "NavMeshSurface", "Settings": {"AgentRadius": 0.5, "CellSize": 0.3, "TileSize": 48,
                        "WalkableLayers": ["Ground"], "ObstacleLayers": ["Building"]}}]})");
    level->instantiate(c.s);
    // Instantiating the level does not build anything yet; the build comes with the first frame.
    EXPECT_FALSE(c.nav.hasNavMesh());
    c.t.frames(1);
    EXPECT_TRUE(c.nav.hasNavMesh());
    EXPECT_EQ(c.nav.settings().tileSize, 48);
}

TEST(NavMesh, NothingToWalkOnIsAnErrorNotACrash) {
    // A bare engine is used instead of City, because the scene must have no colliders at all.
    testing_support::TestEngine t;
    auto& nav = t.scene().system<engine::NavigationSystem>();
    engine::LogCapture log;
    EXPECT_FALSE(nav.build(citySettings()));
    EXPECT_TRUE(log.hasError("no static collider")) << log.errors();
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 1.0f));
    engine::NavMeshSettings bad = citySettings();
    bad.cellSize = 0.0f;
    EXPECT_FALSE(nav.build(bad));
    EXPECT_TRUE(log.hasError("settings need")) << log.errors();
    // Frames must also run without trouble in a scene whose builds have all failed.
    t.frames(2);
}

}  // namespace
