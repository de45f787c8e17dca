/*
 * Checks how a level template becomes a working LevelManager: what it reads from the JSON, how it
 * looks up users, what loading sets up, which spawners it stops and which bad data it rejects.
 * levelJson builds the template text, LoadedLevel writes it to a temporary content folder and
 * loads it in an engine rooted there, and the tests work on the component that comes back. Tests
 * that compare two levels write both files first and start a new engine for each. In the
 * validation cases the template still has to load, because the error is expected from Validate and
 * not from loading.
 */
#include <gtest/gtest.h>

#include "MatchTestContent.h"
#include "city/hazards/LevelSpawnAtomBomb.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "core/PrefapUtils.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "match/LevelManager.h"
#include "multiplayer/RoomManager.h"

namespace {

using match_test::MatchContent;
using match_test::MatchTest;
using LevelManagerTest = MatchTest;

// A level with three rival start points and configurations for users 0 to 2.
std::string levelJson(const std::string& sky, const std::string& type, int rivalPoints = 3,
                      const std::string& configs = R"([{"UserId": 0, "EnemyToNextLevel": 5},
        {"UserId": 1, "DinoSkinId": 2, "EnemyToNextLevel": 7}, {"UserId": 2, "DinoSkinId": -1, "EnemyToNextLevel": 9}])") {
    // Point i is named R<i> and stands at x = 10 * (i + 1), so the default three are R0 at 10, R1
    // at 20 and R2 at 30. The comma goes before every point but the first, and a count of 0 leaves
    // an empty children list.
    std::string points;
    for (int i = 0; i < rivalPoints; ++i)
        points += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(10 * (i + 1)) + ", 0, 0]}";
    // A bare "@" refers to a component on the same object, and "@Name" to the child of that name.
    // The sky and type are pasted between quotes, but configs goes in raw, so it has to be a
    // complete JSON array.
    return R"({"name": "Level", "components": [
        {"type": "LevelManager", "LevelGameType": "@", "SkyType": ")" +
           sky + R"(",
         "DinoPosition": "@DinoPosition", "RivalPositionContent": "@RivalPosition", "DinoConfigList": )" +
           configs + R"(},
        {"type": "LevelGameType", "GameType": ")" +
           type + R"(", "MaxValue": 3}],
      "children": [{"name": "DinoPosition", "position": [1, 0, 2]},
                   {"name": "RivalPosition", "children": [)" +
           points + "]}]}";
}

// Gives null when the template did not load, so callers assert on the result before they use it.
LevelManager* loadLevel(const std::string& path) {
    engine::GameObject* made = Tavrik::PrefapUtils::LoadTemplate(path, true, nullptr);
    return made ? made->getComponent<LevelManager>() : nullptr;
}

// A level template written at path and loaded in a fresh engine (level is null when it did not load).
struct LoadedLevel {
    explicit LoadedLevel(const std::string& json, const std::string& path = "Levels/Level_1") {
        // The engine member is already running when this body starts. The file therefore only has
        // to be on disk before loadLevel asks for it.
        content.write(path, json);
        level = loadLevel(path);
    }
    // Must stay above the engine: members are built in this order, and the engine takes its root
    // from this folder. Destruction runs the other way, so the engine is gone before the folder
    // object.
    MatchContent content;
    testing_support::TestEngine t{content.root()};
    LevelManager* level = nullptr;
};

TEST_F(LevelManagerTest, NamesAndResourcePaths) {
    EXPECT_EQ(LevelManager::CampaignName(7), "Level_7");
    EXPECT_EQ(LevelManager::CampaignName(70), "Level_70");
    EXPECT_EQ(LevelManager::MultiPlayerName(2), "Level_io_2");
    EXPECT_EQ(LevelManager::ResourcePath("Level_12"), "Levels/Level_12");
}

TEST_F(LevelManagerTest, ReadsTheLevelTemplate) {
    LoadedLevel loaded(levelJson("Night", "KillRival"), "Levels/Level_7");
    LevelManager* level = loaded.level;
    ASSERT_NE(level, nullptr);
    // The template calls its root "Level", yet the loaded object carries the last part of its
    // path.
    EXPECT_EQ(level->gameObject().name(), "Level_7");
    EXPECT_EQ(level->SkyType, GameEnum::SkyType::Night);
    ASSERT_TRUE(level->LevelGameType);
    EXPECT_EQ(level->GameType(), GameEnum::GameType::KillRival);
    EXPECT_EQ(level->MaxValue(), 3);
    ASSERT_TRUE(level->DinoPosition);
    EXPECT_EQ(level->DinoPosition->position(), glm::vec3(1, 0, 2));
    ASSERT_EQ(level->DinoConfigList.size(), 3u);
    EXPECT_EQ(level->DinoConfigList[0].DinoSkinId, -1) << "an entry without a skin id picks at random";
    EXPECT_EQ(level->DinoConfigList[1].DinoSkinId, 2);
    EXPECT_EQ(level->DinoConfigList[2].EnemyToNextLevel, 9);
}

// An id without an entry, such as 3 or -1 here, gives null and not a default configuration, so
// callers have to test the result.
TEST_F(LevelManagerTest, GetDinoInfoFindsTheUserOrNone) {
    LoadedLevel loaded(levelJson("Day", "KillCitizen"));
    LevelManager* level = loaded.level;
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->GetDinoInfo(1), nullptr);
    EXPECT_EQ(level->GetDinoInfo(1)->EnemyToNextLevel, 7);
    EXPECT_EQ(level->GetDinoInfo(0)->EnemyToNextLevel, 5);
    EXPECT_EQ(level->GetDinoInfo(3), nullptr);
    EXPECT_EQ(level->GetDinoInfo(-1), nullptr);
}

TEST_F(LevelManagerTest, LoadBuildsTheRoomFirstAndHandsOutRivalPointsInChildOrder) {
    LoadedLevel loaded(levelJson("Day", "KillCitizen"));
    LevelManager* level = loaded.level;
    ASSERT_NE(level, nullptr);
    // Has to be set before Load, which fills the user list to this size: 3 means the player and
    // two rivals.
    RoomManager::Instance().MaxPlayer = 3;
    level->Load();
    EXPECT_EQ(RoomManager::Instance().RoomInfo.UserList.size(), 3u);
    // All three children are collected, although a room of three has only two rivals to place.
    ASSERT_EQ(level->RivalPositions().size(), 3u);
    // Two rivals take the first two children, in child order.
    engine::Transform* first = level->GetRivalPosition();
    engine::Transform* second = level->GetRivalPosition();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->gameObject().name(), "R0");
    EXPECT_EQ(second->gameObject().name(), "R1");
    EXPECT_EQ(level->RivalPositionsHandedOut(), 2);
    // The limit is the number of points, not the number of rivals in the room, so a third request
    // still succeeds.
    EXPECT_EQ(level->GetRivalPosition()->gameObject().name(), "R2");
    // Capturing starts only now, so the error found below comes from the fourth request.
    engine::LogCapture log;
    EXPECT_EQ(level->GetRivalPosition(), nullptr) << "each start point is handed out once";
    EXPECT_TRUE(log.hasError("no rival start point left"));
}

TEST_F(LevelManagerTest, NightSetsTheDirectionalLightToOneAndDayLeavesIt) {
    MatchContent content;
    content.write("Levels/Level_1", levelJson("Day", "KillCitizen"));
    content.write("Levels/Level_2", levelJson("Night", "KillCitizen"));
    for (const char* path : {"Levels/Level_1", "Levels/Level_2"}) {
        // A new engine for each level keeps the light and sky of the day level out of the night
        // level. The content folder outlives both.
        testing_support::TestEngine t(content.root());
        // The light has to be in the scene before Load runs. Its 1.4 differs from the night value
        // of 1, so a changed light and an untouched one can be told apart.
        engine::Light& sun = t.scene().createObject("Directional Light").addComponent<engine::Light>();
        sun.intensity = 1.4f;
        LevelManager* level = loadLevel(path);
        ASSERT_NE(level, nullptr);
        level->Load();
        if (level->SkyType == GameEnum::SkyType::Night) {
            EXPECT_FLOAT_EQ(sun.intensity, 1.0f);
            // The expected colour is taken from the preset itself, so the test holds when the
            // preset's colours are changed.
            engine::Environment night;
            night.applyPreset(engine::SkyPreset::Night);
            EXPECT_EQ(engine::RenderSettings::of(t.scene()).skyColor, night.skyColor)
                << "the night sky shows";
        } else {
            EXPECT_FLOAT_EQ(sun.intensity, 1.4f);
        }
    }
}

TEST_F(LevelManagerTest, StopAllActionStopsTheDrillsOnlyInHumanRevenge) {
    MatchContent content;
    content.write("Levels/Level_1", levelJson("Day", "HumanRevenge"));
    content.write("Levels/Level_2", levelJson("Day", "FleeBomb"));
    for (const char* path : {"Levels/Level_1", "Levels/Level_2"}) {
        testing_support::TestEngine t(content.root());
        LevelManager* level = loadLevel(path);
        ASSERT_NE(level, nullptr);
        // Spawners with attacks still to come: their routines tick until stopped.
        auto& bombs = t.scene().createObject("Bombs").addComponent<LevelSpawnAtomBomb>();
        auto& drills = t.scene().createObject("Drills").addComponent<LevelSpawnDrill>();
        bombs.MaxSpawn = drills.MaxSpawn = 3;
        bombs.StartSpawn();
        drills.StartSpawn();
        level->StopAllAction();
        // The bomb routine ends in both levels. For the drills the expected state follows from the
        // level's mission: stopped under HumanRevenge, still running under FleeBomb.
        EXPECT_FALSE(bombs.isRoutineRunning("SpawnAtomBombRoutine")) << path;
        EXPECT_EQ(drills.isRoutineRunning("SpawnDrillRoutine"),
                  level->GameType() != GameEnum::GameType::HumanRevenge)
            << path;
    }
}

// ---- bad level data ----

struct BadLevel {
    std::string json;
    // Ids of the users in the match: 0 is the player, the others are rivals that need a
    // configuration of their own.
    std::vector<int> users;
    // Rivals that need a start point. It is passed separately because it may exceed the ids
    // listed, as for multiplayer rivals without an entry.
    int rivals;
    // A part of the error message, searched for within the whole text.
    std::string expected;
};

// The assertions return from this function only, so after a failed case the caller's loop still
// goes on to the next one. An exception of another type is not caught here.
void expectContentError(const BadLevel& bad) {
    LoadedLevel loaded(bad.json, "Levels/Level_9");
    LevelManager* level = loaded.level;
    ASSERT_NE(level, nullptr);
    try {
        // The 4 is the number of rival templates. Skin ids count from 0, so 3 is the highest that
        // fits.
        level->Validate("Levels/Level_9.json", bad.users, bad.rivals, 4);
        FAIL() << "no error for: " << bad.expected;
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "Levels/Level_9.json");
        EXPECT_NE(std::string(e.what()).find(bad.expected), std::string::npos) << e.what();
    }
}

TEST_F(LevelManagerTest, ValidateAcceptsAGoodLevel) {
    LoadedLevel loaded(levelJson("Day", "KillCitizen"));
    LevelManager* level = loaded.level;
    ASSERT_NE(level, nullptr);
    // Rival 1 has skin 2, which is below the 4 templates, and rival 2 has -1, the random pick,
    // which has to pass too.
    EXPECT_NO_THROW(level->Validate("Levels/Level_1.json", {0, 1, 2}, 2, 4));
    EXPECT_NO_THROW(level->Validate("Levels/Level_1.json", {0}, 3, 4)) << "multiplayer rivals need no entry";
}

// Each bad level: the file and what is wrong or missing.
TEST_F(LevelManagerTest, ValidateNamesWhatIsWrong) {
    // The last two templates are written out because levelJson puts a mission and a player start
    // point in every level. The one without a mission has no start point either, and the mission
    // is the error expected for it.
    const BadLevel cases[] = {
        {levelJson("Day", "KillCitizen", 3, R"([{"UserId": 1, "EnemyToNextLevel": 5}])"),
         {0, 1},
         1,
         "no player configuration for the player (user 0)"},
        {levelJson("Day", "KillCitizen"), {0, 1, 2, 3}, 3, "no player configuration for rival user 3"},
        {levelJson("Day", "KillCitizen", 1), {0, 1, 2}, 2, "too few rival start points: 1 for 2 rivals"},
        {levelJson("Day", "KillCitizen", 3, R"([{"UserId": 0}, {"UserId": 0}])"),
         {0},
         0,
         "two player configurations for user 0"},
        {levelJson("Day", "KillCitizen", 3, R"([{"UserId": 0}, {"UserId": 1, "DinoSkinId": 4}])"),
         {0, 1},
         1,
         "rival user 1 has DinoSkinId 4 but the game has 4 rival templates"},
        {levelJson("Day", "KillCitizen", 3, R"([{"UserId": 0, "EnemyToNextLevel": 0}])"),
         {0},
         0,
         "user 0 has EnemyToNextLevel 0"},
        {R"({"name": "L", "components": [{"type": "LevelManager", "DinoConfigList": [{"UserId": 0}]}]})",
         {0},
         0,
         "the level has no mission (LevelGameType)"},
        {R"({"name": "L", "components": [{"type": "LevelManager", "LevelGameType": "@",
        "DinoConfigList": [{"UserId": 0}]}, {"type": "LevelGameType"}]})",
         {0},
         0,
         "the level has no player start point (DinoPosition)"},
    };
    for (const BadLevel& bad : cases) {
        // The checks sit in a shared function, so a failure there would not tell which case it
        // belongs to without this trace.
        SCOPED_TRACE(bad.expected);
        expectContentError(bad);
    }
}

}  // namespace
