#pragma once
// The patrol circuit that every robot of a level shares: each ask, from whichever robot, hands out
// the next waypoint and wraps round after the last.
//
// Content (on the level's root): {"type": "LevelSpawnRobot", "Content": "@RobotWay"}; the direct
// children of Content, in child order, are the waypoints.
#include <vector>

#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class LevelSpawnRobot : public Tavrik::SingletonGame<LevelSpawnRobot> {
public:
    engine::Ref<engine::Transform> Content;

    void onCreate() override;
    // The next waypoint of the circuit (the spawner itself, with an error line, when it has none).
    glm::vec3 GetNextPoint();

private:
    void collect();

    std::vector<engine::Ref<engine::Transform>> _spawnPointList;
    int _indexWay = 0;
    bool _collected = false;
};
