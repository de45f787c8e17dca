// A baked mesh: written from a build, loaded in place of the next build when the colliders and
// settings are the same, and built again (with a log line) when it is missing, stale or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NavTestCity.h"
#include "engine/core/Log.h"

using namespace nav_test;

namespace {

// This only composes the path and creates nothing, so a test can also use it to check that no file
// was written.
std::string bakedFile(const City& c) {
    return (c.t.data.path() / "city.nav").string();
}

// A path around the building, corner by corner.
std::vector<glm::vec3> aroundTheBuilding(City& c) {
    return c.nav.findPath({-20, 0, 0}, {20, 0, 0});
}

// One city builds and saves, a second one with the same geometry loads, and the two are then
// compared by their tile and polygon counts and by a path.
TEST(NavMeshBake, ALoadedMeshIsTheBuiltOne) {
    City built;
    ASSERT_TRUE(built.nav.build(citySettings()));
    const std::string file = bakedFile(built);
    ASSERT_TRUE(built.nav.saveBaked(file));

    City loaded;
    engine::LogCapture log;
    // The build also succeeds when it falls back from the file, so its result alone does not prove
    // a load; the baked flag and the log line do.
    ASSERT_TRUE(loaded.nav.build(citySettings(), file));
    EXPECT_TRUE(loaded.nav.lastBuild().baked);
    EXPECT_NE(log.infos().find("navigation mesh loaded"), std::string::npos) << log.infos();
    EXPECT_EQ(loaded.nav.lastBuild().tiles, built.nav.lastBuild().tiles);
    EXPECT_EQ(loaded.nav.lastBuild().polygons, built.nav.lastBuild().polygons);
    auto a = aroundTheBuilding(built), b = aroundTheBuilding(loaded);
    // More than two corners means the path bends. A straight line would say little about the mesh.
    ASSERT_GT(a.size(), 2u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "corner " << i;
    EXPECT_EQ(log.errorCount(), 0) << log.errors();
}

TEST(NavMeshBake, AMissingStaleOrDamagedFileIsBuiltAgain) {
    City baker;
    ASSERT_TRUE(baker.nav.build(citySettings()));
    const std::string good = bakedFile(baker);
    ASSERT_TRUE(baker.nav.saveBaked(good));
    const auto size = std::filesystem::file_size(good);
    // It writes the first bytes of the good file under another name and returns that name, so the
    // case table can make its damaged files in place.
    auto copyCut = [&](const std::string& to, size_t bytes) {
        std::ifstream in(good, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a build reads it.
        std::ofstream(to, std::ios::binary) << all.substr(0, bytes);
        return to;
    };
    const std::string dir = baker.t.data.path().string();
    struct Case {
        const char* what;
        std::string file;
        bool addShed;
        float cellSize;
        const char* logged;
    };
    // The shed and cell size rows use the undamaged file; what changes is the city or the settings
    // it is compared with. The two cut files fail at different points: 3 bytes cannot hold the
    // file header, while a file 10 bytes short still has it and fails on the checksum.
    std::vector<Case> cases = {
        {"no file", dir + "/none.nav", false, 0.25f, "no baked mesh"},
        {"a building added", good, true, 0.25f, "other geometry or settings"},
        {"another cell size", good, false, 0.3f, "other geometry or settings"},
        {"not a mesh file", copyCut(dir + "/head.nav", 3), false, 0.25f, "not a baked"},
        {"cut short", copyCut(dir + "/cut.nav", size - 10), false, 0.25f, "checksum"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        City c;
        // The shed has to stand before the build, as the file is compared with the colliders
        // present at that moment.
        if (k.addShed) box(c.s, "Shed", "Building", {15, 2, 15}, {4, 4, 4});
        engine::NavMeshSettings s = citySettings();
        s.cellSize = k.cellSize;
        const std::string& file = k.file;
        engine::LogCapture log;
        ASSERT_TRUE(c.nav.build(s, file));
        EXPECT_FALSE(c.nav.lastBuild().baked);
        // The reason is looked for among the info lines, since an unusable file leads to a normal
        // build and not to a failure.
        EXPECT_NE(log.infos().find(k.logged), std::string::npos) << log.infos();
        EXPECT_NE(log.infos().find("navigation mesh built"), std::string::npos) << log.infos();
        EXPECT_GT(c.nav.lastBuild().polygons, 0);
        EXPECT_GT(aroundTheBuilding(c).size(), 2u);
    }
}

TEST(NavMeshBake, OnlyAMeshAsBuiltIsSaved) {
    City c;
    engine::LogCapture log;
    EXPECT_FALSE(c.nav.saveBaked(bakedFile(c))) << "nothing built yet";
    ASSERT_TRUE(c.nav.build(citySettings()));
    EXPECT_FALSE(c.nav.saveBaked(c.t.data.str() + "/no-such-dir/city.nav"));
    c.building.setActive(false);  // its tiles are rebuilt: the mesh is no longer the level's
    c.t.frames(3);
    // This finishes the changed tiles, so the save below is refused because the mesh was altered
    // and not because work is still waiting.
    c.nav.rebuildPendingTiles();
    EXPECT_FALSE(c.nav.saveBaked(bakedFile(c)));
    EXPECT_FALSE(std::filesystem::exists(bakedFile(c)));
    // Each of the three refused saves logs one error: nothing built, no such directory, mesh
    // altered.
    EXPECT_EQ(log.errorCount(), 3) << log.errors();
}

}  // namespace
