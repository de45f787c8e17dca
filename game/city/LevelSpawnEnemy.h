#pragma once
// The crowd spawner of a level: the spawn points, the live citizens, and the spawning of new ones
// from the pool. The citizen count stays constant: every death spawns a replacement. It also tells
// the navigation where the crowd is watched (at every monster), so citizens far from all of them
// steer more cheaply (CrowdDetail).
//
// Content: {"type": "LevelSpawnEnemy", "MaxEnemy": 100, "Content": "@EnemySpawn",
//           "EnemyList": ["City/Citizen_Worker", "City/Citizen_Office", ...], "PercentSpawnNear": 70}
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/CrowdDetailSettings.h"

class EnemyController;

class LevelSpawnEnemy : public Tavrik::SingletonGame<LevelSpawnEnemy> {
public:
    static constexpr int NearPointCount = 15;  // size of the near-spawn candidate set
    static constexpr float SpawnScatter = 5.0f;

    int MaxEnemy = 100;
    engine::Ref<engine::Transform> Content;      // its direct children are the spawn points
    std::vector<engine::TemplateRef> EnemyList;  // citizen kinds, e.g. "City/Citizen_Worker"
    int PercentSpawnNear = 70;                   // draws above it spawn near the player's monster
    // Handed to the navigation by Init.
    engine::CrowdDetailSettings CrowdDetail = DefaultCrowdDetail();
    static engine::CrowdDetailSettings DefaultCrowdDetail();

    void Init();
    void onUpdate() override;
    EnemyController* SpawnSingle(bool isIdle);
    EnemyController* SpawnSingleNear();
    void StartSpawn();
    void StartMoveEnemy();
    void RemoveEnemyFromList(const std::string& id);
    // Nearest living citizen to source, or none.
    engine::Transform* GetEnemyPosition(const engine::Transform& source) const;

    // The draw r in [0, 100) spawns near the player's monster when it is above PercentSpawnNear.
    bool IsNearDraw(int r) const { return r > PercentSpawnNear; }
    // The spawn points sorted by distance from `from` (ties keep list order), at most `count`.
    // Points closer to `from` than `clearOf` are passed over (all of them when none is farther).
    std::vector<engine::Transform*> NearestSpawnPoints(glm::vec3 from, size_t count,
                                                       float clearOf = 0.0f) const;

    const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const { return _spawnPointList; }
    const std::vector<engine::Ref<EnemyController>>& Enemies() const { return _enemySpawnList; }
    // Live citizens in the list whose objects still exist.
    int AliveCount() const;

    // The player's monster: the match driver's, else the object tagged "Player"; none before it exists.
    static engine::Transform* PlayerTransform();

private:
    EnemyController* spawnAt(const std::vector<engine::Transform*>& candidates, bool isIdle);
    std::vector<engine::Transform*> allSpawnPoints() const;
    float nearClearance(const engine::Transform& player) const;

    std::vector<engine::Ref<engine::Transform>> _spawnPointList;
    std::vector<engine::Ref<EnemyController>> _enemySpawnList;
    std::vector<glm::vec3> _monsters;  // this frame's focus points for the navigation
};
