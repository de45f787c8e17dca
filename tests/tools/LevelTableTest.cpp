// levelgen, run on a copy of the shipped progression table: it refuses rows whose level cannot be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "TestEngine.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = testing_support::CommandResult;

// levelgen --check over a content folder whose table is `table` (the rest linked to the real one).
ToolRun checkTable(const nlohmann::ordered_json& table) {
    testing_support::TempDir dir;
    const fs::path real = CHOMP_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Levels")
            fs::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
    fs::create_directories(dir.path() / "Levels");
    for (const auto& entry : fs::directory_iterator(real / "Levels"))
        if (entry.path().filename() != "progression.json")
            fs::copy_file(entry.path(), dir.path() / "Levels" / entry.path().filename());
    std::ofstream(dir.path() / "Levels" / "progression.json") << table.dump(1);
    // The meshes are checked by CI's own levelgen run and the bake tests; this is about the table.
    const std::string cmd =
        std::string(CHOMP_LEVELGEN) + " --check --no-nav --content " + dir.str() + " 2>&1";
    return testing_support::runCommand(cmd);
}

nlohmann::ordered_json shippedTable() {
    std::ifstream in(std::string(CHOMP_CONTENT_DIR) + "/Levels/progression.json");
    return nlohmann::ordered_json::parse(in);
}

nlohmann::ordered_json& row(nlohmann::ordered_json& table, int level) {
    for (auto& r : table["levels"])
        if (r["level"] == level) return r;
    throw std::runtime_error("no row");
}

TEST(LevelTableTest, TheShippedTableIsWinnableAndMatchesItsLevels) {
    const ToolRun run = checkTable(shippedTable());
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST(LevelTableTest, UnwinnableTargetsAreRefusedWithOneLineNamingTheLevel) {
    struct Case {
        int level;
        const char* field;
        int value;
        const char* says;
    };
    // Level 40 kills 2 rivals; level 13 destroys buildings; level 12 levels up.
    const Case cases[] = {
        {40, "rivals", 2, "needs at least 4 rivals"},
        {13, "target", 100000, "needs that many buildings"},
        {12, "target", 1, "reached before the match starts"},
        {1, "target", 0, "needs a target of at least 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.field);
        nlohmann::ordered_json table = shippedTable();
        auto& r = row(table, c.level);
        if (std::string(c.field) == "rivals")
            r["rivals"].erase(r["rivals"].begin() + c.value, r["rivals"].end());
        else
            r[c.field] = c.value;
        const ToolRun run = checkTable(table);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.output.find("progression.json: Level_" + std::to_string(c.level) + ": "),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

}  // namespace
