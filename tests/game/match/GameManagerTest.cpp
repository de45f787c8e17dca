// The match driver on small test levels: loading by name, the player and the rivals, the start of
// the match, the endings and their delays, and bad level data.
#include <gtest/gtest.h>

#include <set>

#include "MatchTestContent.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/MatchRunner.h"
#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/audio/Audio.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/missions/PanelModeUI.h"
#include "match/missions/PopupMission.h"
#include "match/results/MissionCompletedUI.h"
#include "match/results/PopupLose.h"
#include "match/results/PopupRevive.h"
#include "match/results/PopupWin.h"
#include "match/results/QuestManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "monsters/effects/DinoScreamUI.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"

namespace {

using match_test::MatchContent;
using match_test::MatchTest;

// The game scene of these tests: the real one's parts with a room of three.
const char* kScene = R"({"name": "GameScene", "children": [
  {"name": "SoundManager", "template": "Audio/SoundManager"},
  {"name": "CanvasHud", "components": [{"type": "Canvas"}],
   "children": [{"template": "UI/PanelMode"}, {"template": "UI/PanelRank"}, {"template": "UI/TooltipMissionLeft"}, {"template": "UI/MissionCompleted"},
                {"template": "UI/ScreamFlash"}]},
  {"template": "UI/PopupMission"}, {"template": "UI/PopupRevive"}, {"template": "UI/PopupLose"}, {"template": "UI/PopupWin"},
  {"template": "UI/PopupLoseIO"}, {"template": "UI/PopupWinIO"},
  {"name": "Directional Light", "components": [{"type": "Light", "Intensity": 1.3}]},
  {"name": "Render Settings", "components": [{"type": "RenderSettings"}]},
  {"name": "Pools", "components": [{"type": "SpawnPool", "PoolName": "Pools", "Items": [
      {"Template": "Effects/Pool_Atom_Explosion"}, {"Template": "Effects/Pool_Building_Explosion"},
      {"Template": "Effects/Pool_Vehicle_Explosion"}, {"Template": "Effects/Pool_Enemy_Bited_NoBlood"},
      {"Template": "Effects/Pool_Enemy_Bited"}, {"Template": "Effects/HudText"}, {"Template": "Effects/Pool_LevelUp"},
      {"Template": "Effects/Pool_Breaker"}, {"Template": "City/Citizen_Worker"}]}]},
  {"name": "Camera", "components": [{"type": "CameraController", "TopDownCamera": "@Rig", "PlayerCamera": "@Rig/PlayerCamera"}],
   "children": [{"name": "Rig", "position": [0, 14, -13], "components": [{"type": "TopDownCamera"}],
                 "children": [{"name": "PlayerCamera", "position": [0, 0, -0.8], "rotation": [38.36, 0, 0],
                               "components": [{"type": "Camera"}]}]}]},
  {"name": "RoomManager", "components": [{"type": "RoomManager", "MaxPlayer": 3,
      "ColorList": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#ffffff", "#808080", "#ff8000", "#8000ff"]}]},
  {"name": "GameManager", "components": [{"type": "GameManager",
      "DinoList": ["Monsters/Dino_0", "Monsters/Dino_1", "Monsters/Dino_2"],
      "RivalList": ["Monsters/Rival_0", "Monsters/Rival_1", "Monsters/Rival_2", "Monsters/Rival_3", "Monsters/Rival_4", "Monsters/Rival_5"]}]}
]})";

// The parts of a test level that vary; the defaults make a playable one. User 0 is the player and
// needs 3 eaten for a new level, user 1 has the fixed skin 2 and user 2 has -1 for a random one.
// The tests fill the fields by designated initializers, which have to follow the order of
// declaration.
struct LevelSpec {
    std::string mission = "KillCitizen";
    int target = 10;
    std::string sky = "Day";
    // A room of three needs two rival points, so the default leaves one spare; 1 or 0 makes a
    // level that must be refused.
    int rivalPoints = 3;
    std::string configs =
        R"([{"UserId": 0, "EnemyToNextLevel": 3}, {"UserId": 1, "DinoSkinId": 2, "EnemyToNextLevel": 6},
                              {"UserId": 2, "DinoSkinId": -1, "EnemyToNextLevel": 8}])";
};

// A plaza of 60 m with a crowd of ten, three rival start points and its own navigation mesh.
std::string levelJson(const LevelSpec& shape) {
    std::string points;
    // The points lie 20 m apart along x at z = 20: R0 at -20, R1 at 0, R2 at 20, so the tests can
    // tell them apart by x alone. The comma goes before each point but the first, so zero points
    // still give a valid empty list.
    for (int i = 0; i < shape.rivalPoints; ++i)
        points += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(-20 + 20 * i) + ", 0.1, 20]}";
    // The values are pasted into the JSON text as they are, so configs has to be a whole JSON
    // array. DinoPosition has to stay the first child: the tests of bad data expect its error at
    // /children/0/position.
    return R"({"name": "Level", "components": [
        {"type": "LevelManager", "LevelGameType": "@", "SkyType": ")" +
           shape.sky + R"(",
         "DinoPosition": "@DinoPosition", "RivalPositionContent": "@RivalPosition", "DinoConfigList": )" +
           shape.configs + R"(},
        {"type": "LevelGameType", "GameType": ")" +
           shape.mission + R"(", "MaxValue": )" + std::to_string(shape.target) + R"(},
        {"type": "LevelSpawnEnemy", "MaxEnemy": 10, "Content": "@EnemySpawn", "EnemyList": ["City/Citizen_Worker"]},
        {"type": "NavMeshSurface", "Settings": {"CellSize": 0.4, "WalkableLayers": ["Ground"], "ObstacleLayers": ["Building"]}}],
      "children": [{"name": "DinoPosition", "position": [0, 0.1, 0]},
                   {"name": "RivalPosition", "children": [)" +
           points + R"(]},
                   {"name": "EnemySpawn", "children": [{"name": "S0", "position": [-15, 0, -15]}, {"name": "S1", "position": [15, 0, -15]},
                                                       {"name": "S2", "position": [-15, 0, 15]}, {"name": "S3", "position": [15, 0, 15]}]},
                   {"template": "City/Ground_Plaza", "scale": [6, 1, 6]}]})";
}

// Writes test content, starts the real driver on it and looks at the result through the scene's
// own panels and popups. The usual order is to write the level, make the engine, set the mode,
// level and equipped monster, start, then play.
class GameManagerTest : public MatchTest {
protected:
    // The base fixture goes first here and last in TearDown, so the settings below are written on
    // top of what it prepares and its cleanup runs after this one's.
    void SetUp() override {
        MatchTest::SetUp();
        content.write("Scenes/GameScene", kScene);
        // Sound switched on, as after the first run: the driver's music and vibration are heard.
        for (const char* key : {"music", "sound", "vibration"}) engine::Prefs::setInt(key, 1);
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        MatchTest::TearDown();
    }

    // Loads the game scene for the campaign level n (or the multiplayer map) and returns its driver.
    GameManager& start(testing_support::TestEngine& t) {
        // Loading the scene already runs the driver's setup, so what it reads (mode, level or map,
        // equipped monster) must be set before this call. The match is left in Loading until a
        // frame runs. The driver belongs to the scene, so the reference must not be used after the
        // engine is gone.
        t.engine.loadScene("GameScene");
        GameManager* gm = t.scene().findObjectOfType<GameManager>();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // Analytics events join the calls as "event <name> [<parameter>=<value>]".
    void recordAnalytics(testing_support::TestEngine& t) {
        // The service has to be in place before the frame that starts the match, as the start
        // events are sent there. An event without a parameter is recorded by its name alone.
        auto analytics = std::make_shared<engine::RecordingAnalytics>();
        analytics->onEvent = [this](const engine::AnalyticsEvent& e) {
            calls.push_back("event " + e.name +
                            (e.parameter.empty() ? "" : " " + e.parameter + "=" + e.value));
        };
        t.engine.setService<engine::AnalyticsService>(analytics);
    }
    // The first frame of the match, and the mission popup closed as a player would.
    static void play(testing_support::TestEngine& t) {
        // One frame takes the match from Loading to Playing. The mission popup is hidden after
        // that frame, and a scene without one is left as it is.
        t.frames(1);
        if (PopupMission* popup = t.scene().findObjectOfType<PopupMission>()) popup->Hide();
    }
    // What the real panels and popups of the scene show.
    static int music(testing_support::TestEngine& t, const char* cue) {
        // Counts the cues started so far, so a check for exactly 1 also catches music that is
        // started twice.
        return engine::Audio::of(t.engine).count(cue, engine::SoundCue::Kind::Music);
    }
    static int vibrations(testing_support::TestEngine& t) {
        return engine::Audio::of(t.engine).count("vibrate", engine::SoundCue::Kind::Vibrate);
    }
    template <class Popup>
    static bool open(testing_support::TestEngine& t) {
        return match_test::popupOpen<Popup>(t.scene());
    }
    // A missing panel, an unset one and an inactive one all read as not shown, so a false result
    // does not tell them apart.
    static bool rankingShown(testing_support::TestEngine& t) {
        const RankUI* rank = t.scene().findObjectOfType<RankUI>();
        return rank && rank->Panel && rank->Panel->activeSelf();
    }
    static bool missionCompleted(testing_support::TestEngine& t) {
        const MissionCompletedUI* ui = t.scene().findObjectOfType<MissionCompletedUI>();
        return ui && ui->IsShown();
    }
    // A multiplayer match on map 1 in a room of three: the player and two rivals.
    void multiPlayerRoom() {
        // The level configures user 0 alone, since multiplayer rivals take their values from
        // IoManager and not from the level. It has to be called before start, which reads the
        // mode, the map and the user list.
        content.write("Levels/Level_io_1",
                      levelJson({.configs = R"([{"UserId": 0, "EnemyToNextLevel": 30}])"}));
        GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
        IoManager::MapId = 1;
        IoManager::IoUserList = {{0, "Me", ""}, {1, "Ana", "br"}, {2, "Bo", "se"}};
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool called(const std::string& call) const { return count(call) > 0; }

    // The content folder and the recorded calls belong to the test, not to an engine, so a test
    // can run several engines in turn on the same content.
    MatchContent content;
    std::vector<std::string> calls;
};

// The current level number is appended to a fixed prefix: 7 gives Level_7. The loaded object takes
// that name too, although the root in the JSON is named Level.
TEST_F(GameManagerTest, CampaignLevel7LoadsTheTemplateNamedLevel7) {
    content.write("Levels/Level_7", levelJson({}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(7);
    EXPECT_EQ(GameManager::LevelName(), "Level_7");
    GameManager& gm = start(t);
    EXPECT_EQ(gm.State(), MatchState::Loading) << gm.LoadError();
    ASSERT_TRUE(gm.CurrentLevel);
    EXPECT_EQ(gm.CurrentLevel->gameObject().name(), "Level_7");
    EXPECT_FALSE(VumGame::VumExecute::IsOpenGame) << "a match has been opened in this run";
}

// Multiplayer uses its own prefix with the map number, so map 2 is Level_io_2. The level
// configures no rivals; their names come from the user list, with a random skin and a level step
// taken from IoUserEnemyNextLevels.
TEST_F(GameManagerTest, MultiplayerMap2LoadsTheTemplateNamedLevelIo2) {
    content.write("Levels/Level_io_2",
                  levelJson({.rivalPoints = 3, .configs = R"([{"UserId": 0, "EnemyToNextLevel": 30}])"}));
    testing_support::TestEngine t(content.root());
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    IoManager::MapId = 2;
    IoManager::IoUserList = {{0, "Me", "vn"}, {1, "Ana", "br"}, {2, "Li", "cn"}};
    EXPECT_EQ(GameManager::LevelName(), "Level_io_2");
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Loading) << gm.LoadError();
    EXPECT_EQ(gm.CurrentLevel->gameObject().name(), "Level_io_2");
    // Three users make two rivals, as user 0 is the player. Rival i belongs to user i + 1.
    ASSERT_EQ(gm.RivalSpawnList.size(), 2u);
    const std::vector<int>& steps = IoManager::IoUserEnemyNextLevels;
    for (auto& r : gm.RivalSpawnList) {
        const LevelDinoConfig& c = r->DinoProfile->LevelDinoConfig;
        EXPECT_EQ(c.DinoSkinId, -1);
        EXPECT_NE(std::find(steps.begin(), steps.end(), c.EnemyToNextLevel), steps.end())
            << c.EnemyToNextLevel;
    }
    EXPECT_EQ(gm.RivalSpawnList[0]->DinoProfile->UserInfo.UserName, "Ana");
    EXPECT_EQ(gm.RivalSpawnList[1]->DinoProfile->UserInfo.CountryCode, "cn");
    EXPECT_EQ(RoomManager::Instance().MaxPlayer, 3);
}

TEST_F(GameManagerTest, ThePlayerAndTheRivalsStandAtTheirStartPointsInChildOrder) {
    content.write("Levels/Level_1", levelJson({}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    // The equipped id is the index into the driver's DinoList, whose entry 2 is Monsters/Dino_2.
    DinoModels::Equip(2);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Loading) << gm.LoadError();
    ASSERT_TRUE(gm.Dino);
    EXPECT_EQ(gm.Dino->gameObject().name(), "Dino_2") << "the equipped monster";
    EXPECT_NEAR(gm.Dino->transform().position().x, 0.0f, 1e-4);
    EXPECT_NEAR(gm.Dino->transform().position().z, 0.0f, 1e-4);
    EXPECT_EQ(gm.Dino->DinoProfile->UserInfo.UserId, 0);
    EXPECT_EQ(gm.Dino->DinoProfile->LevelDinoConfig.EnemyToNextLevel, 3);
    ASSERT_EQ(gm.RivalSpawnList.size(), 2u) << "a room of three";
    // The first two of the three start points, in child order.
    EXPECT_NEAR(gm.RivalSpawnList[0]->transform().position().x, -20.0f, 1e-3);
    EXPECT_NEAR(gm.RivalSpawnList[1]->transform().position().x, 0.0f, 1e-3);
    // Two of the three points were used, one for each rival; the spare at x = 20 stays free.
    EXPECT_EQ(gm.CurrentLevel->RivalPositionsHandedOut(), 2);
    EXPECT_EQ(gm.RivalSpawnList[0]->DinoProfile->UserInfo.UserName, "敌人");
    EXPECT_EQ(gm.RivalSpawnList[1]->DinoProfile->LevelDinoConfig.EnemyToNextLevel, 8);
    // Profiles in spawn order: the player's first.
    const auto& profiles = RoomManager::Instance().DinoProfiles;
    ASSERT_EQ(profiles.size(), 3u);
    // Compares pointers, not values: the room must hold the very profile of each monster, so that
    // a change made through either is seen by both.
    EXPECT_EQ(profiles[0].get(), gm.Dino->DinoProfile.get());
    EXPECT_EQ(profiles[2].get(), gm.RivalSpawnList[1]->DinoProfile.get());
}

TEST_F(GameManagerTest, AFixedSkinAlwaysGivesItsTemplateAndMinusOneDrawsAtRandom) {
    content.write("Levels/Level_1", levelJson({}));
    std::set<std::string> randomSkins;
    // The seed decides the random draws, which makes the outcome the same on each run. With six
    // templates and twelve seeds, asking for three different ones leaves room for repeats.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        testing_support::TestEngine t(content.root(), seed);
        GameSave::SetCurrentLevel(1);
        GameManager& gm = start(t);
        ASSERT_EQ(gm.RivalSpawnList.size(), 2u) << gm.LoadError();
        EXPECT_EQ(gm.RivalSpawnList[0]->gameObject().name(), "Rival_2") << "DinoSkinId 2";
        randomSkins.insert(gm.RivalSpawnList[1]->gameObject().name());
    }
    EXPECT_GE(randomSkins.size(), 3u) << "DinoSkinId -1 picks a new template on each load";
}

TEST_F(GameManagerTest, TheFirstActiveFrameFillsTheCityAndStartsTheMatch) {
    content.write("Levels/Level_1", levelJson({.mission = "DestroyBuilding", .target = 4}));
    testing_support::TestEngine t(content.root());
    recordAnalytics(t);
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Loading) << gm.LoadError();
    EXPECT_EQ(music(t, "mfx_crowd_chaos"), 0);
    play(t);
    EXPECT_EQ(gm.State(), MatchState::Playing);
    EXPECT_EQ(LevelSpawnEnemy::Instance().AliveCount(), 10) << "MaxEnemy citizens";
    EXPECT_EQ(music(t, "mfx_crowd_chaos"), 1);
    // The mission panel counts the level's mission toward its target.
    EXPECT_EQ(PanelModeUI::Instance().MissionType(), GameEnum::GameType::DestroyBuilding);
    ASSERT_NE(PanelModeUI::Instance().CurrentMode(), nullptr);
    EXPECT_EQ(PanelModeUI::Instance().CurrentMode()->GetMaxValue(), 4);
    // The comparison covers order and completeness, so a further event at the start of a match
    // breaks it. Play_1 carries the level in its name, the next event carries it as a parameter,
    // and monster 0 is the one equipped when nothing was chosen.
    const std::vector<std::string> expected = {"event Play_1", "event Play Level=1",
                                               "event Play_Monster Monster=0"};
    EXPECT_EQ(calls, expected);
    // The roar flash opens the match.
    const DinoScreamUI* flash = t.scene().findObjectOfType<DinoScreamUI>();
    ASSERT_TRUE(flash && flash->Scream);
    EXPECT_TRUE(flash->Scream->gameObject().activeSelf());
    // The four effect pools are warmed far outside the city.
    engine::Pool* pool = t.scene().system<engine::PoolManager>().find("Pools");
    ASSERT_NE(pool, nullptr);
    for (const char* name : {"Pool_Atom_Explosion", "Pool_Building_Explosion", "Pool_Vehicle_Explosion",
                             "Pool_Enemy_Bited_NoBlood"})
        EXPECT_GE(pool->instanceCount(name), 1u) << name;
}

TEST_F(GameManagerTest, MusicFollowsTheMission) {
    for (auto [mission, cue] : std::vector<std::pair<std::string, std::string>>{
             {"Bonus", "mfx_bonus"}, {"HumanRevenge", "mfx_human"}, {"KillRival", "mfx_crowd_chaos"}}) {
        // Each pass overwrites Level_1 and builds a new engine, so the cue counts start again from
        // 0.
        calls.clear();
        content.write("Levels/Level_1", levelJson({.mission = mission}));
        testing_support::TestEngine t(content.root());
        GameSave::SetCurrentLevel(1);
        start(t);
        play(t);
        EXPECT_EQ(music(t, cue.c_str()), 1) << mission;
        // A sum of 1 shows that neither of the other two cues was started.
        EXPECT_EQ(music(t, "mfx_bonus") + music(t, "mfx_human") + music(t, "mfx_crowd_chaos"), 1);
        EXPECT_FALSE(rankingShown(t));
        EXPECT_EQ(QuestManager::Instance().MultiPlayerAmount, 0);
    }
}

TEST_F(GameManagerTest, MultiplayerShowsTheRankingAndCountsTheMatch) {
    // The level's mission is Bonus, which in a campaign would play mfx_bonus; the crowd music
    // heard below shows that multiplayer ignores it.
    content.write("Levels/Level_io_1",
                  levelJson({.mission = "Bonus", .configs = R"([{"UserId": 0, "EnemyToNextLevel": 30}])"}));
    testing_support::TestEngine t(content.root());
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    IoManager::MapId = 1;
    IoManager::IoUserList = {{0, "Me", ""}, {1, "Ana", "br"}};
    recordAnalytics(t);
    start(t);
    play(t);
    EXPECT_EQ(music(t, "mfx_crowd_chaos"), 1) << "every multiplayer map plays the crowd";
    EXPECT_EQ(count("event PlayIo"), 1);
    EXPECT_EQ(count("event Play_Monster Monster=0"), 1);
    // rfind at position 0 tests for a prefix. The space at its end matters: without it PlayIo and
    // Play_Monster would match as well.
    for (const std::string& c : calls) EXPECT_NE(c.rfind("event Play ", 0), 0u) << "campaign only: " << c;
    EXPECT_TRUE(rankingShown(t));
    EXPECT_EQ(QuestManager::Instance().MultiPlayerAmount, 1)
        << "the match counts toward the multiplayer quest";
    EXPECT_EQ(PanelModeUI::Instance().CurrentMode(), nullptr) << "no mission panel";
}

TEST_F(GameManagerTest, OneReviveOfferThenTheLossOneSecondLater) {
    content.write("Levels/Level_1", levelJson({}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    play(t);
    EXPECT_EQ(gm.NumberRevive, 1);
    // Revive is what the driver does on a death of the player, not the revival itself: the first
    // call spends the one offer, the second finds none and ends the match.
    gm.Revive();
    EXPECT_TRUE(open<PopupRevive>(t));
    EXPECT_EQ(gm.NumberRevive, 0);
    EXPECT_EQ(gm.State(), MatchState::ReviveOffered);
    EXPECT_FALSE(gm.IsEndGame);
    // As if the revive had been bought: the popup closes and the match goes on.
    PopupRevive::Instance().PopupBase->Exit();
    gm.ResumeAfterRevive();
    EXPECT_EQ(gm.State(), MatchState::Playing);
    gm.Revive();
    EXPECT_FALSE(open<PopupRevive>(t)) << "no second offer";
    EXPECT_TRUE(gm.IsEndGame);
    EXPECT_EQ(gm.State(), MatchState::Lost);
    for (EnemyController* e : t.scene().findObjectsOfType<EnemyController>())
        EXPECT_TRUE(e->IsDeath) << "citizens frozen";
    // The checks come 0.9 s and 1.1 s after the loss, one on either side of the one-second delay.
    t.seconds(0.9f);
    EXPECT_FALSE(open<PopupLose>(t));
    t.seconds(0.2f);
    EXPECT_TRUE(open<PopupLose>(t));
    // The reward is noted once the popup is open. The late endings, and the 3 s in which their
    // delays would run out, must leave it unchanged.
    const int paid = PopupLose::Instance().TotalMeat();
    gm.Lose();
    gm.Win();
    gm.LoseIO();
    t.seconds(3.0f);
    EXPECT_EQ(PopupLose::Instance().TotalMeat(), paid) << "a second ending does nothing";
    EXPECT_FALSE(missionCompleted(t));
}

TEST_F(GameManagerTest, TheLossWaitsInGameTime) {
    content.write("Levels/Level_1", levelJson({}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    play(t);
    // With no offer left, Revive goes directly to the loss, so its delay is the one thing being
    // timed.
    gm.NumberRevive = 0;
    gm.Revive();
    // At time scale 0 the frames go on but game time stands still, so 3 s of frames must not use
    // up the one-second delay.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(3.0f);
    EXPECT_FALSE(open<PopupLose>(t)) << "paused";
    t.engine.time().setTimeScale(1.0f);
    t.seconds(1.1f);
    EXPECT_TRUE(open<PopupLose>(t));
}

TEST_F(GameManagerTest, ADeathAfterTheLastBombGoesStraightToTheLoss) {
    content.write("Levels/Level_1", levelJson({.mission = "FleeBomb", .target = 5}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    play(t);
    // The target of 5 minus 4 leaves the last bomb, and IsFleeBombEnd is already true then, before
    // the target is reached.
    PanelModeUI::Instance().UpdateValue(4);  // four of the five bombs are over
    ASSERT_TRUE(PanelModeUI::Instance().IsFleeBombEnd());
    gm.Revive();
    EXPECT_FALSE(open<PopupRevive>(t));
    EXPECT_EQ(gm.State(), MatchState::Lost);
    EXPECT_EQ(gm.NumberRevive, 1);
}

TEST_F(GameManagerTest, AMultiplayerDeathNeverOffersAReviveAndLosesTwoSecondsLater) {
    multiPlayerRoom();
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t);
    play(t);
    gm.Revive();
    EXPECT_FALSE(open<PopupRevive>(t));
    // A death in multiplayer sets IsEndGame as in the campaign, but the state becomes Ended where
    // the campaign gives Lost.
    EXPECT_TRUE(gm.IsEndGame);
    EXPECT_EQ(gm.State(), MatchState::Ended);
    t.seconds(1.9f);
    EXPECT_FALSE(open<PopupLoseIO>(t));
    t.seconds(0.2f);
    EXPECT_TRUE(open<PopupLoseIO>(t));
    EXPECT_FALSE(open<PopupWinIO>(t)) << "the results wait for continue";
}

TEST_F(GameManagerTest, TheMultiplayerTimerEndFreezesEveryoneAndShowsTheResultsTwoSecondsLater) {
    multiPlayerRoom();
    testing_support::TestEngine t(content.root());
    GameManager& gm = start(t);
    play(t);
    gm.WinIO();
    // IsEndGame stays false when the timer ends the match and is set when the player dies, so it
    // does not tell whether a match is over; State does.
    EXPECT_FALSE(gm.IsEndGame);
    EXPECT_EQ(gm.State(), MatchState::Ended);
    EXPECT_TRUE(gm.Dino->DinoProfile->IsDeath) << "the frozen monster counts as dead";
    for (auto& r : gm.RivalSpawnList) EXPECT_TRUE(r->DinoProfile->IsDeath);
    for (EnemyController* e : t.scene().findObjectsOfType<EnemyController>()) EXPECT_TRUE(e->IsDeath);
    t.seconds(1.9f);
    EXPECT_FALSE(open<PopupWinIO>(t));
    t.seconds(0.2f);
    EXPECT_TRUE(open<PopupWinIO>(t));
    // The second call comes after the results are open. Another 2.5 s go by, longer than the
    // two-second delay, so a second count would show up if one had been started.
    gm.WinIO();
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1) << "a second end asks nothing more";
    t.seconds(2.5f);
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1);
}

TEST_F(GameManagerTest, TheWinFreezesTheMatchAndOpensTheCompletedDisplay) {
    content.write("Levels/Level_1", levelJson({.mission = "HumanRevenge"}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    play(t);
    gm.Win();
    EXPECT_EQ(gm.State(), MatchState::Won);
    // A win leaves IsEndGame false as well. The frozen monsters are marked dead, so the death flag
    // alone does not mean a loss.
    EXPECT_FALSE(gm.IsEndGame);
    EXPECT_TRUE(gm.Dino->DinoProfile->IsDeath);
    for (auto& r : gm.RivalSpawnList) EXPECT_TRUE(r->DinoProfile->IsDeath);
    EXPECT_TRUE(missionCompleted(t));
    EXPECT_EQ(vibrations(t), 1);
}

// ---- a match ends exactly once ----

TEST_F(GameManagerTest, TheBonusTimerRunningOutDuringTheReviveOfferWinsOnceAndPaysOnce) {
    content.write("Levels/Level_1", levelJson({.mission = "Bonus"}));
    testing_support::TestEngine t(content.root());
    GameSave::SetCurrentLevel(1);
    GameManager& gm = start(t);
    play(t);
    gm.Dino->DinoProfile->UpdateTotalEnemy(7);
    gm.Dino->Death();
    ASSERT_TRUE(open<PopupRevive>(t));
    // The offer stays open while the bonus clock is set to 2 s, and 2.1 s take it past zero. The
    // match is still in ReviveOffered then, so a win must be accepted from that state too.
    PanelModeUI::Instance().ModeBonus->Time = 2;  // the bonus runs out under the offer
    t.seconds(2.1f);
    EXPECT_EQ(gm.State(), MatchState::Won);
    EXPECT_FALSE(open<PopupRevive>(t)) << "the won match closes the offer";
    t.seconds(15.0f);  // far past the offer's own countdown and the win popup's delay
    EXPECT_TRUE(open<PopupWin>(t));
    EXPECT_FALSE(open<PopupLose>(t)) << "the offer's end does not lose a won match";
    EXPECT_EQ(gm.State(), MatchState::Won);
    // The reward is the number eaten, plus 100 times the level number, plus 400: 7 + 100 + 400 =
    // 507.
    EXPECT_EQ(GameModels::GetGameData().Meat, 7 + 1 * 100 + 400) << "paid once, for the win";
    // Late endings change nothing.
    gm.Lose();
    gm.Win();
    // Late calls are made on the popups themselves as well as on the driver, because showing a
    // popup a second time must not pay again.
    PopupRevive::Instance().Hide();
    PopupWin::Instance().Show();
    PopupLose::Instance().Show();
    t.seconds(3.0f);
    EXPECT_FALSE(open<PopupLose>(t));
    EXPECT_EQ(GameModels::GetGameData().Meat, 507);
}

TEST_F(GameManagerTest, AWinAndADeathInOneFrameEndTheMatchOnceWhicheverComesFirst) {
    struct Row {
        const char* what;
        int revives;
        bool deathFirst;
        bool won;
    };
    // With no revive left the death ends the match at once and the win comes too late; with one
    // left it merely opens an offer, which the win closes. In the last row the win has already
    // marked the monster dead, so its Death call changes nothing.
    for (const Row& r : {Row{"death first, no revive left: the loss", 0, true, false},
                         Row{"death first with a revive: the offer closes, the win", 1, true, true},
                         Row{"win first: the frozen monster cannot die", 1, false, true}}) {
        content.write("Levels/Level_1", levelJson({.mission = "KillRival", .target = 1}));
        testing_support::TestEngine t(content.root());
        GameSave::SetCurrentLevel(1);
        // Meat from an earlier row may already be saved, so each row is judged by the difference:
        // 5 eaten + 100 + 400 = 505 for a win, 5 for a loss.
        const int before = GameModels::GetGameData().Meat;
        GameManager& gm = start(t);
        play(t);
        gm.NumberRevive = r.revives;
        gm.Dino->DinoProfile->UpdateTotalEnemy(5);
        // One blast: the player and the last rival in the same frame.
        if (r.deathFirst) gm.Dino->Death();
        gm.Win();
        if (!r.deathFirst) gm.Dino->Death();
        // Long enough for the delays of the win and loss popups and for an offer's countdown to
        // run out, so a late second ending would show.
        t.seconds(15.0f);
        EXPECT_EQ(open<PopupWin>(t), r.won) << r.what;
        EXPECT_EQ(open<PopupLose>(t), !r.won) << r.what;
        EXPECT_FALSE(open<PopupRevive>(t)) << r.what;
        EXPECT_EQ(missionCompleted(t), r.won) << r.what;
        EXPECT_EQ(GameModels::GetGameData().Meat - before, r.won ? 505 : 5) << r.what;
        EXPECT_TRUE(gm.IsEnded());
    }
}

// ---- bad level data: a clear error naming the level, never a crash ----

// The game scene's load fails with the driver's ContentError, and the driver, left behind in the
// half-built scene, starts nothing.
TEST_F(GameManagerTest, WhatStopsTheLevelIsNamedAndNothingStarts) {
    // Level_1 is the one level written here. The first case asks for level 7, the second plays
    // level 1 with monster 5 while DinoList ends at 2.
    content.write("Levels/Level_1", levelJson({}));
    const struct Case {
        int level, equip;
        std::string error, detail;
    } cases[] = {
        {7, 0, "level 'Level_7' cannot be played", "no level template 'Level_7'"},
        {1, 5, "level 'Level_1' cannot be played", "the equipped monster 5 is not in GameManager.DinoList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        testing_support::TestEngine t(content.root());
        GameSave::SetCurrentLevel(c.level);
        if (c.equip) DinoModels::Equip(c.equip);  // the test scene lists three monsters
        engine::LogCapture log;
        try {
            t.engine.loadScene("GameScene");
            ADD_FAILURE() << "the scene loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
        }
        EXPECT_EQ(log.errorCount(), 0) << "whoever catches it reports it: " << log.errors();
        GameManager* gm = t.scene().findObjectOfType<GameManager>();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->State(), MatchState::Failed);
        EXPECT_NE(gm->LoadError().find(c.error), std::string::npos) << gm->LoadError();
        EXPECT_NE(gm->LoadError().find(c.detail), std::string::npos) << gm->LoadError();
        if (c.level == 7) {
            EXPECT_FALSE(gm->Dino);
        }
        EXPECT_THROW(t.frames(1), engine::ContentError) << "a scene that failed to build is not played";
    }
}

// Campaign level n as the program plays it, when it cannot even start: the summary, exit code 1.
MatchSummary failedRun(const MatchContent& content, int level) {
    // Unlike a direct loadScene, making the runner does not throw for a broken level: it is
    // finished at once, and Run returns the error as a summary. The engine lives just for this
    // call, so the summary is returned by value.
    testing_support::TestEngine t(content.root());
    MatchOptions options{.Level = level};
    MatchRunner runner(t.engine, options);
    EXPECT_TRUE(runner.Finished());
    MatchSummary s = runner.Run();
    EXPECT_EQ(s.ExitCode(), 1);
    return s;
}

// Each broken level: the match never starts, one error line names the file and the place, and the
// program's exit code is 1.
TEST_F(GameManagerTest, BrokenLevelDataEndsWithOneErrorNamingFileAndPlace) {
    // Swaps the first occurrence of a text in the level JSON. The expectation makes a case fail if
    // the level no longer holds the text it means to break, instead of silently testing an intact
    // level.
    auto changed = [](std::string json, const std::string& from, const std::string& to) {
        const size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) json.replace(at, from.size(), to);
        return json;
    };
    const std::string level = levelJson({});
    struct Case {
        std::string json;
        std::string place, reason;
    };
    // Most places name the component by its type, as in /components/LevelManager, while the
    // unknown field is placed by index, as in /components/0/Bogus. The replaced position text is
    // first found in DinoPosition, hence /children/0. 1e39 is beyond the largest float, about
    // 3.4e38; the AgentHeight of 1e30 fits a float and is refused by its range.
    const Case cases[] = {
        {levelJson({.configs = R"([{"UserId": 0, "EnemyToNextLevel": 3}, {"UserId": 1}])"}),
         "/components/LevelManager/DinoConfigList", "no player configuration for rival user 2"},
        {levelJson({.configs = R"([{"UserId": 1}, {"UserId": 2}])"}),
         "/components/LevelManager/DinoConfigList", "no player configuration for the player (user 0)"},
        {levelJson({.rivalPoints = 1}), "/components/LevelManager/RivalPositionContent",
         "too few rival start points: 1 for 2 rivals"},
        {levelJson({.rivalPoints = 0}), "/components/LevelManager/RivalPositionContent",
         "too few rival start points: 0 for 2 rivals"},
        {changed(level, R"("EnemyList": ["City/Citizen_Worker"])", R"("EnemyList": [])"),
         "/components/LevelSpawnEnemy/EnemyList", "the level names no citizen templates"},
        {R"({"name": "Level", "components": [{"type": "LevelManager", "Bogus": 1}]})", "/components/0/Bogus",
         "has no field 'Bogus'"},
        {changed(level, R"("MaxEnemy": 10)", R"("MaxEnemy": 1000000)"),
         "/components/LevelSpawnEnemy/MaxEnemy", "outside 0"},
        {changed(level, R"(["City/Citizen_Worker"])", R"(["City/Citizen_Worker", "City/Citizen_Nobody"])"),
         "/components/LevelSpawnEnemy/EnemyList/1", "no citizen template 'City/Citizen_Nobody'"},
        {changed(level, R"("position": [0, 0.1, 0])", R"("position": [1e39, 0.1, 0])"),
         "/children/0/position", "outside the city"},
        {changed(level, R"("CellSize": 0.4)", R"("CellSize": 0.000001)"),
         "/components/NavMeshSurface/Settings/CellSize", "outside"},
        {changed(level, R"("CellSize": 0.4)", R"("CellSize": 0.4, "TileSize": 2000000000)"),
         "/components/NavMeshSurface/Settings/TileSize", "outside"},
        {changed(level, R"("CellSize": 0.4)", R"("CellSize": 0.4, "AgentHeight": 1e30)"),
         "/components/NavMeshSurface/Settings/AgentHeight", "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        content.write("Levels/Level_3", c.json);
        engine::LogCapture log;
        const MatchSummary s = failedRun(content, 3);
        const std::string line = s.Line();
        EXPECT_EQ(s.Outcome, "error");
        EXPECT_NE(line.find("level 'Level_3' cannot be played: Levels/Level_3.json: " + c.place),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(log.errorCount(), 0) << "the summary is the one error line: " << log.errors();
    }
}

// A pool of the scene whose template is broken or too big ends the program before the scene is built.
TEST_F(GameManagerTest, ABrokenScenePoolEndsWithOneErrorNamingFileAndPlace) {
    // The level is playable, so the scene's pool is the one thing that can fail.
    content.write("Levels/Level_3", levelJson({}));
    content.write("Test/Garbage", "garbage{{");
    // The expected place is the template's own file for malformed JSON, but the scene's file for a
    // missing template or a Preload out of range, since those values are written in the pool's
    // item.
    struct Case {
        std::string item, where, reason;
    } cases[] = {
        {R"({"Template": "Test/Garbage", "Preload": 1})", "Test/Garbage.json: byte", "malformed JSON"},
        {R"({"Template": "Test/Nothing"})",
         "Scenes/GameScene.json: /children/0/components/0/Items/0/Template", "no template 'Test/Nothing'"},
        {R"({"Template": "Audio/SoundManager", "Preload": 100000000})",
         "Scenes/GameScene.json: /children/0/components/0/Items/0/Preload", "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::string scene = kScene;
        const std::string first = R"("children": [)";
        // The first children list in the text is the scene root's, so the new pool becomes child 0
        // and its errors start with /children/0. The comma at its end joins it to the former first
        // child.
        scene.insert(
            scene.find(first) + first.size(),
            R"({"name": "Pool_Sound", "components": [{"type": "SpawnPool", "PoolName": "Pool_Sound", "Items": [)" +
                c.item + "]}]},");
        content.write("Scenes/GameScene", scene);
        engine::LogCapture log;
        const MatchSummary s = failedRun(content, 3);
        EXPECT_NE(s.Line().find(c.where), std::string::npos) << s.Line();
        EXPECT_NE(s.Line().find(c.reason), std::string::npos) << s.Line();
        EXPECT_EQ(log.errorCount(), 0) << "the summary is the one error line: " << log.errors();
    }
}

}  // namespace

// ---- the match runner on the same test content ----

namespace {

using MatchRunnerTest = GameManagerTest;

// The time is written with one decimal, so 73.46 becomes 73.5. With the outcome error the counts
// are left out and the message takes their place.
TEST_F(MatchRunnerTest, TheSummaryLineNamesEveryCount) {
    MatchSummary s;
    s.Level = 12;
    s.Outcome = "win";
    s.GameSeconds = 73.46f;
    s.Eaten = 31;
    s.MonsterLevel = 4;
    s.BuildingsDestroyed = 2;
    s.VehiclesDestroyed = 1;
    s.RivalsKilled = 3;
    s.Meat = 1631;
    s.ReviveOffers = 1;
    EXPECT_EQ(s.Line(),
              "level 12: win after 73.5 s, eaten 31, meat 1631, monster level 4, buildings 2, vehicles 1, "
              "rivals killed 3, revive offers 1");
    EXPECT_EQ(s.ExitCode(), 0);
    s.Outcome = "error";
    s.Error = "level 'Level_12' cannot be played: x";
    EXPECT_EQ(s.Line(), "level 12: error: level 'Level_12' cannot be played: x");
    EXPECT_EQ(s.ExitCode(), 1);
}

TEST_F(MatchRunnerTest, EndsWhenTheWinPopupOpensWithTheGameTimeAndTheCounts) {
    content.write("Levels/Level_5", levelJson({}));
    testing_support::TestEngine t(content.root());
    MatchOptions options{.Level = 5};
    // The constructor sets the mode and the level and loads the scene, so the driver can be found
    // before any frame has run.
    MatchRunner runner(t.engine, options);
    EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::Campaign);
    EXPECT_EQ(GameSave::GetCurrentLevel(), 5);
    GameManager& gm = *t.scene().findObjectOfType<GameManager>();
    play(t);
    // These 2 s count too: the summary's game time includes what was played before Run is called.
    t.seconds(2.0f);
    EXPECT_FALSE(runner.Finished());
    gm.Dino->DinoProfile->UpdateTotalEnemy(4);
    gm.Win();
    // Run goes on with frames until the win popup opens, 4.5 s after Win, giving about 6.5 s in
    // all.
    const MatchSummary s = runner.Run();
    EXPECT_EQ(s.Outcome, "win");
    EXPECT_NEAR(s.GameSeconds, 2.0f + 4.5f, 0.1f) << "the win popup follows the completed display";
    EXPECT_EQ(s.Eaten, 4);
    // The same reward rule as in the driver's tests, now with level 5: 4 + 500 + 400 = 904.
    EXPECT_EQ(s.Meat, 4 + 5 * 100 + 400);
    // The player starts at level 1 and the level data asks 3 eaten for the next one, so the fourth
    // already counts toward level 3.
    EXPECT_EQ(s.MonsterLevel, 2) << "four eaten at three a level";
}

TEST_F(MatchRunnerTest, EndsWhenTheLosePopupOpensOrAtTheTimeLimit) {
    content.write("Levels/Level_5", levelJson({}));
    {
        testing_support::TestEngine t(content.root());
        MatchOptions options{.Level = 5};
        MatchRunner runner(t.engine, options);
        play(t);
        play(t);
        // Nobody answers the offer, so Run has to play through its countdown before the loss popup
        // ends the match. With nothing eaten the loss pays 0.
        t.scene().findObjectOfType<GameManager>()->Revive();
        const MatchSummary s = runner.Run();
        EXPECT_EQ(s.Outcome, "lose") << "the revive offer runs out";
        EXPECT_EQ(s.ReviveOffers, 1);
        EXPECT_EQ(s.Meat, 0);
    }
    {
        testing_support::TestEngine t(content.root());
        // The limit is in seconds of game time. Nothing ends the match within 1.5 s here, and
        // reaching the limit is an outcome of its own, neither win nor lose.
        MatchOptions options{.Level = 5, .TimeLimit = 1.5f};
        MatchRunner runner(t.engine, options);
        play(t);
        const MatchSummary s = runner.Run();
        EXPECT_EQ(s.Outcome, "timeout");
        EXPECT_NEAR(s.GameSeconds, 1.5f, 0.05f);
    }
}

TEST_F(MatchRunnerTest, AutoplayPutsTheBotOnThePlayersMonster) {
    content.write("Levels/Level_5", levelJson({}));
    testing_support::TestEngine t(content.root());
    // The bot is put on while the runner is made, before the first frame. The rivals must be
    // without it, as it stands in for the player alone.
    MatchOptions options{.Level = 5, .Autoplay = true};
    MatchRunner runner(t.engine, options);
    GameManager& gm = *t.scene().findObjectOfType<GameManager>();
    EXPECT_NE(gm.Dino->gameObject().getComponent<AutoPlayer>(), nullptr);
    for (auto& r : gm.RivalSpawnList) EXPECT_EQ(r->gameObject().getComponent<AutoPlayer>(), nullptr);
}

}  // namespace
