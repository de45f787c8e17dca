#pragma once
// A small match for the hazard suites: the real game scene's parts (popups, pools with the hazard
// templates, camera, a room of one) and a 60 m plaza level with its navigation mesh, to which each
// test adds the hazard components and objects it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../match/MatchTestContent.h"
#include "data/GameSave.h"
#include "engine/core/Log.h"
#include "match/GameManager.h"
#include "match/missions/PopupMission.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace hazard_test {

inline const char* kScene = R"({"name": "GameScene", "children": [
  {"name": "SoundManager", "template": "Audio/SoundManager"},
  {"name": "CanvasHud", "components": [{"type": "Canvas"}],
   "children": [{"template": "UI/PanelMode"}, {"template": "UI/TooltipMissionLeft"}, {"template": "UI/MissionCompleted"}]},
  {"template": "UI/PopupMission"}, {"template": "UI/PopupRevive"}, {"template": "UI/PopupLose"}, {"template": "UI/PopupWin"},
  {"name": "Pools", "components": [{"type": "SpawnPool", "PoolName": "Pools", "Items": [
      {"Template": "Effects/Pool_Atom_Explosion"}, {"Template": "Effects/Pool_Building_Explosion"},
      {"Template": "Effects/Pool_Vehicle_Explosion"}, {"Template": "Effects/Pool_Hole_Explosion"},
      {"Template": "Effects/Pool_Enemy_Bited_NoBlood"}, {"Template": "Effects/Pool_Enemy_Bited"},
      {"Template": "Effects/HudText"}, {"Template": "Effects/Pool_LevelUp"}, {"Template": "Effects/Pool_Breaker"},
      {"Template": "Hazards/Item_AtomBomb"}, {"Template": "Hazards/Item_AtomBomb_Warning"},
      {"Template": "City/Citizen_Worker"}]}]},
  {"name": "Camera", "components": [{"type": "CameraController", "TopDownCamera": "@Rig", "PlayerCamera": "@Rig/PlayerCamera"}],
   "children": [{"name": "Rig", "position": [0, 14, -13], "components": [{"type": "TopDownCamera"}],
                 "children": [{"name": "PlayerCamera", "position": [0, 0, -0.8], "rotation": [38.36, 0, 0],
                               "components": [{"type": "Camera"}]}]}]},
  {"name": "RoomManager", "components": [{"type": "RoomManager", "MaxPlayer": 1, "ColorList": ["#ff0000"]}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "DinoList": ["Monsters/Dino_0"],
      "RivalList": ["Monsters/Rival_0"]}]}
]})";

// A level of the given mission on a plaza, with extra root components and children (JSON lists'
// inner text, each item followed by a comma, or empty).
inline std::string levelJson(const std::string& mission, const std::string& components,
                             const std::string& children, int target = 10) {
    return R"({"name": "Level", "components": [)" + components + R"(
        {"type": "LevelManager", "LevelGameType": "@", "DinoPosition": "@DinoPosition",
         "RivalPositionContent": "@RivalPosition", "DinoConfigList": [{"UserId": 0, "EnemyToNextLevel": 50}]},
        {"type": "LevelGameType", "GameType": ")" +
           mission + R"(", "MaxValue": )" + std::to_string(target) + R"(},
        {"type": "LevelSpawnEnemy", "MaxEnemy": 2, "Content": "@EnemySpawn", "EnemyList": ["City/Citizen_Worker"]},
        {"type": "NavMeshSurface", "Settings": {"CellSize": 0.4, "WalkableLayers": ["Ground"], "ObstacleLayers": ["Building"]}}],
      "children": [)" +
           children +
           R"({"name": "DinoPosition", "position": [0, 0.1, 0]}, {"name": "RivalPosition"},
                   {"name": "EnemySpawn", "children": [{"name": "S0", "position": [-25, 0, -25]}]},
                   {"template": "City/Ground_Plaza", "scale": [6, 1, 6]}]})";
}

class HazardTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        content.link("Hazards");
        content.write("Scenes/GameScene", kScene);
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        MatchTest::TearDown();
    }
    // Loads the game scene on campaign level `level` (written as `json`), closes the mission popup
    // after the first frame and returns the driver.
    GameManager& start(testing_support::TestEngine& t, const std::string& json, int level = 2) {
        content.write("Levels/Level_" + std::to_string(level), json);
        GameSave::SetCurrentLevel(level);
        t.engine.loadScene("GameScene");
        t.frames(1);
        if (PopupMission* popup = t.scene().findObjectOfType<PopupMission>()) popup->Hide();
        GameManager* gm = t.scene().findObjectOfType<GameManager>();
        EXPECT_NE(gm, nullptr);
        EXPECT_EQ(gm->State(), MatchState::Playing) << gm->LoadError();
        return *gm;
    }
    static DinoProfile& mine(GameManager& gm) { return *gm.Dino->DinoProfile; }

    match_test::MatchContent content;
};

}  // namespace hazard_test
