// The shipped level templates and the game scene: what the match needs of them, checked on the files.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "MatchTestContent.h"
#include "core/PrefapUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "match/LevelManager.h"

namespace {

using Json = nlohmann::json;

// A file that can't be opened records a non-fatal failure and yields a null Json, so the caller
// keeps running on it. A file that opens but holds malformed JSON makes parse throw, which ends
// the test that asked for it.
Json readContent(const std::string& path) {
    std::ifstream in(std::string(CHOMP_CONTENT_DIR) + "/" + path + ".json");
    EXPECT_TRUE(in) << path;
    return in ? Json::parse(in) : Json();
}

// Gives the first component whose type matches, or nullptr when the node has no such component or
// no list at all. The pointer reaches into the node's own document, so the caller must keep that
// Json in a local for as long as it uses the result.
const Json* component(const Json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const Json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Looks at direct children only, never deeper, and the result lives as long as the parsed
// document, as with component().
const Json* child(const Json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const Json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Walks depth first and keeps every node with a "template" key, the starting node included.
// Repeated uses of one template stay as separate entries, which lets callers count instances. The
// referenced files are not opened, so templates nested inside them are not gathered.
void collectTemplates(const Json& node, std::vector<const Json*>& out) {
    if (node.contains("template")) out.push_back(&node);
    if (node.contains("children"))
        for (const Json& c : node["children"]) collectTemplates(c, out);
}

struct SceneFacts {
    // The zero defaults stand for "component not found": a scene without a RoomManager root leaves
    // 0 here and trips the caller's minimum of 2.
    int maxPlayer = 0;
    size_t rivalTemplates = 0;
};

SceneFacts sceneFacts() {
    Json scene = readContent("Scenes/GameScene");
    SceneFacts f;
    for (const Json& root : scene["children"]) {
        if (const Json* room = component(root, "RoomManager")) f.maxPlayer = (*room)["MaxPlayer"];
        if (const Json* gm = component(root, "GameManager")) f.rivalTemplates = (*gm)["RivalList"].size();
    }
    return f;
}

TEST(LevelContentTest, EveryCampaignLevelAndMapHasWhatTheMatchNeeds) {
    const SceneFacts scene = sceneFacts();
    // Fatal because the user and rival counts below derive from it; with 0, the loop over needed
    // users would run no checks and pass.
    ASSERT_GE(scene.maxPlayer, 2);
    std::vector<std::string> names;
    for (int n = 1; n <= 70; ++n) names.push_back(LevelManager::CampaignName(n));
    names.push_back(LevelManager::MultiPlayerName(1));
    names.push_back(LevelManager::MultiPlayerName(2));
    for (const std::string& name : names) {
        // Adds the level name to each failure in this pass. The fatal checks below leave the whole
        // test, so levels after a broken one are not examined in that run.
        SCOPED_TRACE(name);
        Json level = readContent(LevelManager::ResourcePath(name));
        EXPECT_EQ(level["name"], name);
        const Json* manager = component(level, "LevelManager");
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(component(level, "LevelGameType"), nullptr);
        ASSERT_NE(component(level, "LevelSpawnEnemy"), nullptr);
        const bool io = name.find("_io_") != std::string::npos;
        // One configuration for every user of the room (campaign), the player's in multiplayer.
        std::set<int> users;
        for (const Json& c : (*manager)["DinoConfigList"]) {
            // insert() reports false in second when the id is already in the set, which is how a
            // duplicate configuration shows up.
            EXPECT_TRUE(users.insert(c["UserId"].get<int>()).second) << "user " << c["UserId"] << " twice";
            EXPECT_GE(c["EnemyToNextLevel"].get<int>(), 1);
            // The skin is an index into the scene's RivalList, with -1 also accepted. With 3 rival
            // templates, -1, 0, 1 and 2 pass and 3 fails.
            const int skin = c["DinoSkinId"];
            EXPECT_TRUE(skin == -1 || (skin >= 0 && skin < static_cast<int>(scene.rivalTemplates)))
                << "skin " << skin;
        }
        // Ids must run from 0 without gaps: with a MaxPlayer of 4, a campaign level needs users 0
        // to 3, while an io level needs only user 0.
        const int needUsers = io ? 1 : scene.maxPlayer;
        for (int id = 0; id < needUsers; ++id)
            EXPECT_TRUE(users.count(id)) << "no configuration for user " << id;
        const Json* rivals = child(level, "RivalPosition");
        ASSERT_NE(rivals, nullptr);
        // The player has a start of their own, so a campaign room of 4 needs 3 rival positions. Io
        // levels need 9 whatever the room size.
        EXPECT_GE(static_cast<int>((*rivals)["children"].size()), io ? 9 : scene.maxPlayer - 1);
        const Json* spawns = child(level, "EnemySpawn");
        ASSERT_NE(spawns, nullptr);
        EXPECT_GE((*spawns)["children"].size(), 10u);
        const Json* start = child(level, "DinoPosition");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ((*start)["position"][0].get<double>(), 0.0)
            << "the camera rig assumes the start at the origin";
        EXPECT_EQ((*start)["position"][2].get<double>(), 0.0);
        // Every instanced template exists.
        std::vector<const Json*> instances;
        collectTemplates(level, instances);
        // The set drops repeats, so a template placed many times is opened once.
        std::set<std::string> paths;
        for (const Json* i : instances) paths.insert((*i)["template"].get<std::string>());
        for (const std::string& p : paths) {
            std::ifstream f(std::string(CHOMP_CONTENT_DIR) + "/" + p + ".json");
            EXPECT_TRUE(f) << "missing template " << p;
        }
    }
}

TEST(LevelContentTest, TheCampaignRisesInMissionsCitiesAndLandmarks) {
    const SceneFacts scene = sceneFacts();
    std::map<std::string, int> missions;
    std::set<std::string> landmarks;
    int nights = 0;
    int buildingsFirst = 0, buildingsLast = 0;
    for (int n = 1; n <= 70; ++n) {
        SCOPED_TRACE(n);
        Json level = readContent(LevelManager::ResourcePath(LevelManager::CampaignName(n)));
        const Json& mission = *component(level, "LevelGameType");
        const std::string type = mission["GameType"];
        const int target = mission["MaxValue"];
        ++missions[type];
        if (n <= 3) {
            EXPECT_EQ(type, "KillCitizen") << "the first levels teach eating";
            EXPECT_LE(target, 30) << "short ones";
        }
        // The player fills one place in the room, so with 4 places a target of 3 is the highest
        // that can pass.
        if (type == "KillRival") {
            EXPECT_LE(target, scene.maxPlayer - 1) << "no more rivals to kill than the room has";
        }
        if (type == "LevelUp") {
            EXPECT_GE(target, 2);
        }
        if ((*component(level, "LevelManager"))["SkyType"] == "Night") ++nights;
        std::vector<const Json*> instances;
        collectTemplates(level, instances);
        int buildings = 0;
        for (const Json* i : instances) {
            std::string p = (*i)["template"];
            // rfind with position 0 can match only at the start of the string, which makes this a
            // prefix test.
            if (p.rfind("City/Landmark_", 0) == 0) landmarks.insert(p);
            // The "Building" tag is read from the template's own file, not from the instance. Each
            // instance counts, so one building template placed 20 times adds 20.
            Json t = readContent(p);
            if (t.value("tag", "") == "Building") ++buildings;
        }
        EXPECT_LE(buildings, 200) << "a city loads fast";
        if (n == 1) buildingsFirst = buildings;
        if (n == 70) buildingsLast = buildings;
    }
    for (const char* t :
         {"KillCitizen", "KillRival", "LevelUp", "DestroyBuilding", "FleeBomb", "Bonus", "HumanRevenge"})
        EXPECT_GE(missions[t], 1) << t;
    EXPECT_EQ(landmarks.size(), 10u) << "each landmark kind appears in the campaign";
    EXPECT_GE(nights, 5);
    // Strictly more than double: 40 buildings in the first level call for at least 81 in the last.
    EXPECT_GT(buildingsLast, buildingsFirst * 2);
}

TEST(LevelContentTest, KillCitizenTargetsRiseOverTheCampaign) {
    int previous = 0, first = 0, last = 0;
    for (int n = 1; n <= 70; ++n) {
        Json level = readContent(LevelManager::ResourcePath(LevelManager::CampaignName(n)));
        const Json& mission = *component(level, "LevelGameType");
        // Other mission types are skipped without resetting previous, so each target is compared
        // with the last KillCitizen level, however far back. Equal targets pass.
        if (mission["GameType"] != "KillCitizen") continue;
        const int target = mission["MaxValue"];
        EXPECT_GE(target, previous) << "level " << n;
        previous = target;
        if (!first) first = target;
        last = target;
    }
    EXPECT_GT(last, first * 5);
}

TEST(LevelContentTest, TheGameSceneHoldsTheMatchSingletonsAndPools) {
    Json scene = readContent("Scenes/GameScene");
    // The pointers reach into scene, which must outlive the map. Each name is checked with count()
    // before use where it matters, because operator[] would insert a null pointer for an absent
    // root.
    std::map<std::string, const Json*> roots;
    for (const Json& r : scene["children"]) roots[r["name"]] = &r;
    ASSERT_TRUE(roots.count("Directional Light"));
    ASSERT_NE(component(*roots["Directional Light"], "Light"), nullptr);
    ASSERT_TRUE(roots.count("GameManager"));
    const Json& gm = *component(*roots["GameManager"], "GameManager");
    EXPECT_EQ(gm["NumberRevive"], 1);
    // Fatal, since the loop below indexes entries 0 to 18. Position matters as well as presence:
    // entry 7 must be Monsters/Dino_7.
    ASSERT_EQ(gm["DinoList"].size(), 19u) << "one template per roster monster";
    for (size_t i = 0; i < 19; ++i)
        EXPECT_EQ(gm["DinoList"][i], "Monsters/Dino_" + std::to_string(i)) << "roster order";
    EXPECT_GE(gm["RivalList"].size(), 1u);
    // The returned Json is dropped on purpose; the call itself fails the test when a file is
    // missing or does not parse.
    for (const Json& p : gm["DinoList"]) readContent(p.get<std::string>());
    for (const Json& p : gm["RivalList"]) readContent(p.get<std::string>());
    const Json& room = *component(*roots["RoomManager"], "RoomManager");
    std::set<std::string> colours;
    for (const Json& c : room["ColorList"]) colours.insert(c.get<std::string>());
    EXPECT_EQ(colours.size(), 10u) << "ten distinct colours";
    EXPECT_GE(static_cast<int>(room["ColorList"].size()), room["MaxPlayer"].get<int>());
    EXPECT_EQ(room["MaxPlayer"], 4);
    ASSERT_TRUE(roots.count("Pools"));
    ASSERT_TRUE(roots.count("Pool_Sound"));
    std::set<std::string> pooled;
    for (const Json& item : (*component(*roots["Pools"], "SpawnPool"))["Items"]) {
        std::string path = item["Template"];
        // Keeps the part after the last slash. Without a slash, rfind gives npos, and adding 1
        // wraps to 0, so the whole path is kept.
        pooled.insert(path.substr(path.rfind('/') + 1));
    }
    for (const char* effect : {"Pool_Atom_Explosion", "Pool_Building_Explosion", "Pool_Vehicle_Explosion",
                               "Pool_Enemy_Bited_NoBlood", "Pool_Breaker", "HudText", "Citizen_Worker"})
        EXPECT_TRUE(pooled.count(effect)) << effect;
    EXPECT_FALSE(roots.count("LevelSpawnEnemy"))
        << "the spawner comes with each level, next to its spawn points";
    // Everything the driver uses while it is made comes before it.
    std::vector<std::string> order;
    // The roots map sorts by name, so the scene's own order has to be collected again from the
    // file.
    for (const Json& r : scene["children"]) order.push_back(r["name"]);
    EXPECT_EQ(order.back(), "GameManager");
}

TEST(LevelContentTest, TheGameSceneAndTheBiggestLevelParseAndBuild) {
    testing_support::TestEngine t;
    auto scene = t.engine.resources().loadTemplate("Scenes/GameScene");
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"Level_1", "Level_70", "Level_io_1"}) {
        auto start = std::chrono::steady_clock::now();
        engine::GameObject* level =
            Tavrik::PrefapUtils::LoadTemplate(LevelManager::ResourcePath(name), true, nullptr);
        // Covers only the LoadTemplate call, as fractional milliseconds, and is taken before the
        // checks so that they add nothing to it.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ASSERT_NE(level, nullptr) << name;
        EXPECT_NE(level->getComponent<LevelManager>(), nullptr);
        EXPECT_LT(ms, 2000.0) << name << " took " << ms << " ms to build";
        level->destroy();
        t.frames(1);
    }
}

// A press anywhere in a match plays the click: the pause button and every popup a match opens.
void expectButtonsClick(const Json& node, const std::string& file, int& buttons) {
    // Checks this node, then its children, adding to one shared counter. The sound must sit on the
    // same node as the Button; one on a parent or child does not count.
    if (component(node, "Button")) {
        ++buttons;
        EXPECT_NE(component(node, "ButtonSound"), nullptr) << file << ": " << node.value("name", "?");
    }
    if (node.contains("children"))
        for (const Json& c : node["children"]) expectButtonsClick(c, file, buttons);
}

TEST(LevelContentTest, EveryButtonOfTheMatchClicks) {
    for (const char* file :
         {"Scenes/GameScene", "UI/PopupMission", "UI/PopupPause", "UI/PopupRevive", "UI/PopupWin",
          "UI/PopupLose", "UI/PopupWinIO", "UI/PopupLoseIO", "UI/PopupRate"}) {
        int buttons = 0;
        expectButtonsClick(readContent(file), file, buttons);
        // Without this, a file in which no button was found would pass with nothing checked.
        EXPECT_GT(buttons, 0) << file;
    }
}

}  // namespace
