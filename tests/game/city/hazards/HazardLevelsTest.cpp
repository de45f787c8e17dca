// The generated campaign levels carry the hazards of their mission: bombs in flee-bomb levels (one
// per bomb of the target), drills, aircraft and robots in human-revenge levels, aircraft in the few
// other levels the table names, and nothing in the first level.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

Json level(int n) {
    std::ifstream in(std::string(CHOMP_CONTENT_DIR) + "/Levels/Level_" + std::to_string(n) + ".json");
    return Json::parse(in);
}

const Json* component(const Json& root, const std::string& type) {
    for (const Json& c : root["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

TEST(HazardLevelsTest, EachMissionGetsItsHazards) {
    for (int n : {16, 46}) {
        const Json l = level(n);
        const Json* bombs = component(l, "LevelSpawnAtomBomb");
        ASSERT_NE(bombs, nullptr) << n;
        EXPECT_EQ((*bombs)["MaxSpawn"], (*component(l, "LevelGameType"))["MaxValue"])
            << "one bomb per bomb to survive";
        EXPECT_EQ(component(l, "LevelSpawnDrill"), nullptr) << n;
    }
    for (int n : {36, 66}) {
        const Json l = level(n);
        for (const char* type : {"LevelSpawnDrill", "LevelSpawnPlane", "LevelSpawnRobot"})
            EXPECT_NE(component(l, type), nullptr) << n << " " << type;
        EXPECT_EQ(component(l, "LevelSpawnAtomBomb"), nullptr) << n;
    }
    const Json first = level(1);
    for (const char* type : {"LevelSpawnAtomBomb", "LevelSpawnDrill", "LevelSpawnPlane", "LevelSpawnRobot"})
        EXPECT_EQ(component(first, type), nullptr) << "level 1 is left in peace: " << type;
    int withPlanes = 0;
    for (int n = 1; n <= 20; ++n) withPlanes += component(level(n), "LevelSpawnPlane") ? 1 : 0;
    EXPECT_GT(withPlanes, 0);
    EXPECT_LE(withPlanes, 5) << "aircraft only now and then in the early levels";
}

}  // namespace
