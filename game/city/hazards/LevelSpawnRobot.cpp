/*
 * Hands out waypoints in turn from one list, which is filled once by whichever comes first,
 * onCreate or GetNextPoint.
 */
#include "city/hazards/LevelSpawnRobot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

CHOMP_COMPONENT(LevelSpawnRobot, "LevelSpawnRobot") {
    type.field("Content", &LevelSpawnRobot::Content);
}

void LevelSpawnRobot::onCreate() {
    MonoBase::onCreate();
    collect();
}

void LevelSpawnRobot::collect() {
    // The robots of the level may be made before the spawner; whoever comes first collects.
    if (_collected) return;
    _collected = true;
    if (engine::Transform* content = Content.get())
        for (engine::Transform* child : content->children()) _spawnPointList.emplace_back(child);
}

glm::vec3 LevelSpawnRobot::GetNextPoint() {
    collect();
    if (_spawnPointList.empty()) {
        engine::logError("LevelSpawnRobot '", gameObject().name(), "': the circuit has no waypoints");
        return transform().position();
    }
    engine::Transform* point = _spawnPointList[static_cast<size_t>(_indexWay)].get();
    // With three waypoints the index runs 0, 1, 2, 0. It moves on before the waypoint is checked,
    // so one that yields null costs a single ask, answered with the spawner's own position, and
    // the next ask gets the waypoint after it.
    _indexWay = (_indexWay + 1) % static_cast<int>(_spawnPointList.size());
    return point ? point->position() : transform().position();
}
