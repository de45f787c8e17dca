#pragma once
// The root component of a level template: where the monsters start, the mission, the sky
// and each room player's settings. Loaded by the match driver as "Levels/Level_<n>" (campaign) or
// "Levels/Level_io_<map>" (multiplayer); the object is named "Level_<n>" / "Level_io_<map>".
//
// Content (component fields):
//   {"type": "LevelManager", "LevelGameType": "@", "SkyType": "Night",
//    "DinoPosition": "@DinoPosition", "RivalPositionContent": "@RivalPosition",
//    "DinoConfigList": [{"UserId": 0, "DinoSkinId": -1, "EnemyToNextLevel": 5}, ...]}
#include <string>
#include <vector>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/ContentError.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "match/missions/LevelGameType.h"
#include "play/LevelDinoConfig.h"

class LevelManager : public Tavrik::SingletonGame<LevelManager> {
public:
    engine::Ref<::LevelGameType> LevelGameType;
    GameEnum::SkyType SkyType = GameEnum::SkyType::Day;
    engine::Ref<engine::Transform> DinoPosition;
    // Its direct children, in child order, are the start points of the rivals.
    engine::Ref<engine::Transform> RivalPositionContent;
    std::vector<::LevelDinoConfig> DinoConfigList;

    // Builds the room (RoomManager::LoadRoom), collects the rival start points, prepares the citizen
    // spawner (LevelSpawnEnemy::Init) and, on a Night level, sets the "Directional Light" to 1.0.
    void Load();
    // The entry of DinoConfigList for userId, or none.
    const ::LevelDinoConfig* GetDinoInfo(int userId) const;
    // The next rival start point not yet handed out (child order), or none when they have run out.
    engine::Transform* GetRivalPosition();
    // Stops the atom-bomb spawner's routines; in a HumanRevenge level the drill spawner's as well.
    void StopAllAction();

    // The mission type; KillCitizen when the template names no LevelGameType.
    GameEnum::GameType GameType() const;
    int MaxValue() const;
    const std::vector<engine::Ref<engine::Transform>>& RivalPositions() const { return _rivalPositionList; }
    int RivalPositionsHandedOut() const { return _indexRivalSpawn; }

    // Checks what the match needs of this level before anything is spawned: a LevelGameType, a
    // DinoPosition, a RivalPositionContent with at least `rivalCount` children, exactly one
    // configuration per user id in `userIds` (for a campaign room) and skin ids below `rivalTemplates`
    // (or -1). Throws engine::ContentError naming `file` (the level's resource file) and what is wrong.
    void Validate(const std::string& file, const std::vector<int>& userIds, int rivalCount,
                  int rivalTemplates) const;

    // The template name and resource path of a level.
    static std::string CampaignName(int level) { return "Level_" + std::to_string(level); }
    static std::string MultiPlayerName(int mapId) { return "Level_io_" + std::to_string(mapId); }
    static std::string ResourcePath(const std::string& name) { return "Levels/" + name; }
    static constexpr const char* DirectionalLightName = "Directional Light";
    static constexpr float NightLightIntensity = 1.0f;

private:
    std::vector<engine::Ref<engine::Transform>> _rivalPositionList;
    int _indexRivalSpawn = 0;
};
