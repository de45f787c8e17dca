// The game's folders, read from the source tree, form one stack: a file under game/ includes only
// headers of its own folder and of the folders below it. kStack is that order, the one place it is
// written; a new folder takes its place there. On a fault the test prints the folder graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(CHOMP_SOURCE_DIR) / "game";

// From the bottom up. A subfolder is a folder of its own (match/hud sits apart from match).
const std::vector<std::string> kStack = {
    "core",        // the base behaviours and singletons, events, enums, constants, utilities
    "data",        // the save and its models
    "audio",       // music, cues, vibration
    "play",        // what the match's folders share: MatchHub, pool names, level records
    "ui",          // the popup base and the widgets popups of every folder use
    "services",    // ads, analytics, remote config, notifications, rating
    "city",        // citizens, buildings, vehicles
    "city/items",  // support items and bonus meat
    "monsters",    // the monsters, their camera and item bars
    "monsters/effects",
    "city/hazards",  // bombs, drills, aircraft, robots: they harm monsters
    "match/hud",
    "match/missions",
    "match/results",
    "multiplayer",
    "match",     // the match driver, the level
    "frontend",  // the menu
    "scenes",
    "autoplay",  // the bot and the match runner of --autoplay and --headless
};

struct Include {
    std::string where;  // file:line
    std::string from;
    std::string to;
};

// Every game include of a folder's file: the folder of the header it names.
std::vector<Include> gameIncludes() {
    std::vector<Include> out;
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = fs::relative(entry.path().parent_path(), kGame).generic_string();
        std::ifstream in(entry.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const fs::path header = m[1].str();
            if (header.begin()->string() == "engine") continue;
            const std::string to = header.has_parent_path() ? header.parent_path().generic_string() : from;
            out.push_back(
                {fs::relative(entry.path(), CHOMP_SOURCE_DIR).generic_string() + ":" + std::to_string(lineNo),
                 from, to});
        }
    }
    return out;
}

int rank(const std::string& folder) {
    const auto it = std::find(kStack.begin(), kStack.end(), folder);
    return it == kStack.end() ? -1 : static_cast<int>(it - kStack.begin());
}

TEST(FolderStack, EveryGameFolderHasItsPlace) {
    std::string missing;
    for (const auto& entry : fs::recursive_directory_iterator(kGame))
        if (entry.is_directory()) {
            const std::string folder = fs::relative(entry.path(), kGame).generic_string();
            if (rank(folder) < 0) missing += folder + "\n";
        }
    EXPECT_EQ(missing, "") << "folders under game/ that kStack does not place";
    for (const std::string& folder : kStack) EXPECT_TRUE(fs::is_directory(kGame / folder)) << folder;
}

TEST(FolderStack, EveryIncludePointsDown) {
    const std::vector<Include> includes = gameIncludes();
    ASSERT_GT(includes.size(), 500u) << "the game's sources were not found under " << kGame;
    std::map<std::pair<std::string, std::string>, int> graph;
    std::string faults;
    for (const Include& inc : includes) {
        if (inc.from == inc.to) continue;
        ++graph[{inc.from, inc.to}];
        const int from = rank(inc.from), to = rank(inc.to);
        if (to < 0) {
            faults += inc.where + ": includes from \"" + inc.to + "\", no game folder\n";
        } else if (from >= 0 && to > from) {
            faults += inc.where + ": " + inc.from + " includes " + inc.to + ", which sits above it\n";
        }
    }
    std::string picture;
    for (const auto& [edge, count] : graph)
        picture += "  " + edge.first + " -> " + edge.second + ": " + std::to_string(count) + "\n";
    EXPECT_EQ(faults, "") << "the folder graph (includes between folders):\n" << picture;
}

}  // namespace
