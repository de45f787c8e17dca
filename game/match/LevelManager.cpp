/*
 * Prepares a level for the match, hands out what its template holds and checks that data. Load
 * collects the rival start points into a list, and GetRivalPosition then walks it with a cursor
 * that only moves forward, so Load has to run before the first start point is asked for. Validate
 * depends on neither the list nor the cursor: it reads the template's own fields, and finds player
 * settings through GetDinoInfo as other callers do.
 */
#include "match/LevelManager.h"

#include <map>

#include "city/LevelSpawnEnemy.h"
#include "city/hazards/LevelSpawnAtomBomb.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "multiplayer/RoomManager.h"

CHOMP_COMPONENT(LevelManager, "LevelManager") {
    type.field("LevelGameType", &LevelManager::LevelGameType)
        .field("SkyType", &LevelManager::SkyType)
        .field("DinoPosition", &LevelManager::DinoPosition)
        .field("RivalPositionContent", &LevelManager::RivalPositionContent)
        .field("DinoConfigList", &LevelManager::DinoConfigList);
}

void LevelManager::Load() {
    // The driver asks the room for the players right after this, so the room comes first.
    RoomManager::Instance().LoadRoom();
    // Appends without clearing the list or the cursor, so a second Load on the same object would
    // hand out every start point twice. A level without this field simply gets no points.
    if (engine::Transform* content = RivalPositionContent.get())
        for (engine::Transform* child : content->children()) _rivalPositionList.emplace_back(child);
    LevelSpawnEnemy::Instance().Init();
    if (SkyType == GameEnum::SkyType::Night) {
        engine::GameObject* sun = scene().find(DirectionalLightName);
        engine::Light* light = sun ? sun->getComponent<engine::Light>() : nullptr;
        // A missing light is logged, not thrown: the load continues and the sky below still turns
        // to night.
        if (light)
            light->intensity = NightLightIntensity;
        else
            engine::logError("LevelManager: night level but the scene has no light named '",
                             DirectionalLightName, "'");
        // The scene's own settings, even before they are enabled (the level loads while the scene is built).
        if (auto* sky = scene().findObjectOfType<engine::RenderSettings>())
            sky->night();
        else
            engine::RenderSettings::of(scene()).night();
    }
}

const ::LevelDinoConfig* LevelManager::GetDinoInfo(int userId) const {
    // The first match wins; Validate rejects duplicate ids, so in a validated level it is the only
    // one. The result points into DinoConfigList and is invalidated when that vector reallocates.
    for (const ::LevelDinoConfig& c : DinoConfigList)
        if (c.UserId == userId) return &c;
    return nullptr;
}

engine::Transform* LevelManager::GetRivalPosition() {
    // With two start points the calls return child 0, then child 1; the third logs the error and
    // returns null, leaving the cursor at 2, so later calls fail the same way.
    if (_indexRivalSpawn >= static_cast<int>(_rivalPositionList.size())) {
        engine::logError("LevelManager '", gameObject().name(), "': no rival start point left (",
                         _rivalPositionList.size(), " in all)");
        return nullptr;
    }
    engine::Transform* point = _rivalPositionList[static_cast<size_t>(_indexRivalSpawn)].get();
    ++_indexRivalSpawn;
    return point;
}

void LevelManager::StopAllAction() {
    // Only a level that has the spawners stops them; asking for one would make it.
    if (LevelSpawnAtomBomb* bombs = LevelSpawnAtomBomb::Find()) bombs->Stop();
    if (GameType() == GameEnum::GameType::HumanRevenge)
        if (LevelSpawnDrill* drills = LevelSpawnDrill::Find()) drills->Stop();
}

GameEnum::GameType LevelManager::GameType() const {
    const ::LevelGameType* t = LevelGameType.get();
    return t ? t->GameType : GameEnum::GameType::KillCitizen;
}

int LevelManager::MaxValue() const {
    const ::LevelGameType* t = LevelGameType.get();
    // Without a mission the value is 0, matching the KillCitizen fallback of GameType; Validate
    // refuses such a level.
    return t ? t->MaxValue : 0;
}

void LevelManager::Validate(const std::string& file, const std::vector<int>& userIds, int rivalCount,
                            int rivalTemplates) const {
    const std::string place = "/components/LevelManager";
    if (!LevelGameType)
        throw engine::ContentError(file, place + "/LevelGameType",
                                   "the level has no mission (LevelGameType)");
    if (!DinoPosition)
        throw engine::ContentError(file, place + "/DinoPosition",
                                   "the level has no player start point (DinoPosition)");
    // Counts the children directly, because the collected list is empty until Load has run. A
    // missing RivalPositionContent counts as 0 points, which is enough when rivalCount is 0.
    const int points = RivalPositionContent ? static_cast<int>(RivalPositionContent->children().size()) : 0;
    if (rivalCount > 0 && !RivalPositionContent)
        throw engine::ContentError(file, place + "/RivalPositionContent",
                                   "the level has no rival start points (RivalPositionContent) for " +
                                       std::to_string(rivalCount) + " rivals");
    if (points < rivalCount)
        throw engine::ContentError(file, place + "/RivalPositionContent",
                                   "too few rival start points: " + std::to_string(points) + " for " +
                                       std::to_string(rivalCount) + " rivals");
    std::map<int, int> seen;
    for (size_t i = 0; i < DinoConfigList.size(); ++i) {
        const ::LevelDinoConfig& c = DinoConfigList[i];
        // A new map entry starts at 0, so the first sighting gives 1 and the second gives 2. Ids
        // 0, 1, 1 fail at index 2, the place named in the error. Every entry is checked, including
        // users who are not in userIds.
        if (++seen[c.UserId] > 1)
            throw engine::ContentError(file, place + "/DinoConfigList/" + std::to_string(i),
                                       "two player configurations for user " + std::to_string(c.UserId));
    }
    for (int id : userIds) {
        const ::LevelDinoConfig* c = GetDinoInfo(id);
        if (!c)
            throw engine::ContentError(file, place + "/DinoConfigList",
                                       id == 0
                                           ? std::string("no player configuration for the player (user 0)")
                                           : "no player configuration for rival user " + std::to_string(id));
        // Zero or less is refused here, so growth always needs at least one citizen per level.
        if (c->EnemyToNextLevel <= 0)
            throw engine::ContentError(file, place + "/DinoConfigList",
                                       "user " + std::to_string(id) + " has EnemyToNextLevel " +
                                           std::to_string(c->EnemyToNextLevel) + " (must be at least 1)");
        // The player (user 0) is exempt because the skin id is not used for it. With 3 rival
        // templates, -1 to 2 pass and 3 is refused; with none, only -1 passes.
        if (id > 0 && (c->DinoSkinId < -1 || c->DinoSkinId >= rivalTemplates))
            throw engine::ContentError(file, place + "/DinoConfigList",
                                       "rival user " + std::to_string(id) + " has DinoSkinId " +
                                           std::to_string(c->DinoSkinId) + " but the game has " +
                                           std::to_string(rivalTemplates) + " rival templates");
    }
}
