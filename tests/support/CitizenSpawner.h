#pragma once
// A level's citizen spawner for the suites: an object "Level" holding the spawn points under
// "SpawnPoints" and the citizen kinds to draw from. Its fields are set before its created hook runs,
// as a level template sets them; a negative maxEnemy keeps the spawner's own. Header only: the suites that
// use it link the game.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "city/LevelSpawnEnemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace testing_support {

inline LevelSpawnEnemy& makeCitizenSpawner(engine::Scene& scene, const std::vector<glm::vec3>& points,
                                           const std::vector<std::string>& kinds = {"City/Citizen_Worker"},
                                           int maxEnemy = -1) {
    engine::Scene::ConstructionScope building(scene);
    engine::GameObject& level = scene.createObject("Level");
    engine::GameObject& content = scene.createObject("SpawnPoints", &level.transform());
    for (size_t i = 0; i < points.size(); ++i)
        scene.createObject("Point" + std::to_string(i), &content.transform())
            .transform()
            .setPosition(points[i]);
    LevelSpawnEnemy& spawner = level.addComponent<LevelSpawnEnemy>();
    if (maxEnemy >= 0) spawner.MaxEnemy = maxEnemy;
    spawner.Content = &content.transform();
    for (const std::string& kind : kinds) spawner.EnemyList.push_back({kind});
    return spawner;
}

}  // namespace testing_support
