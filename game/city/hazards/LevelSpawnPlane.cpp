/*
 * Puts a level's aircraft into the air one at a time. After creation a routine waits for
 * FirstTakeOff and launches the first plane; SpawnWithTime launches a further one after a given
 * delay. Both end in SpawnSingle, which picks the plane and its loop and lowers MaxPlane.
 */
#include "city/hazards/LevelSpawnPlane.h"

#include "city/hazards/LevelPlanePath.h"
#include "city/hazards/PlaneController.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

CHOMP_COMPONENT(LevelSpawnPlane, "LevelSpawnPlane") {
    type.field("MaxPlane", &LevelSpawnPlane::MaxPlane)
        .field("LevelPath", &LevelSpawnPlane::LevelPath)
        .field("PlaneList", &LevelSpawnPlane::PlaneList);
    type.method("StartSpawn", &LevelSpawnPlane::StartSpawn);
}

namespace {
// Far out of sight until the flight puts it on its loop.
const glm::vec3 kOutOfSight(50000.0f, 50000.0f, 50000.0f);
}  // namespace

void LevelSpawnPlane::onCreate() {
    MonoBase::onCreate();
    startRoutine(StartRoutine());
}

engine::Routine LevelSpawnPlane::StartRoutine() {
    // LevelPlanePath fills its loops in its own onCreate, and a path requested before that comes
    // back empty.
    co_await engine::WaitSeconds{FirstTakeOff};
    StartSpawn();
}

void LevelSpawnPlane::StartSpawn() {
    if (MaxPlane > 0) SpawnSingle();
}

// MaxPlane holds the planes still to come and drops only after a successful spawn. It is not
// tested here: StartSpawn does that before calling, while SpawnWithTime goes ahead whatever the
// count.
PlaneController* LevelSpawnPlane::SpawnSingle() {
    if (PlaneList.empty()) {
        engine::logError("LevelSpawnPlane '", gameObject().name(), "': PlaneList is empty");
        return nullptr;
    }
    const int i = engine().random().range(0, static_cast<int>(PlaneList.size()));
    auto* plane = Tavrik::PoolUtils::Spawn<PlaneController>(PlaneList[static_cast<size_t>(i)].path,
                                                            kOutOfSight, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!plane) return nullptr;
    if (LevelPlanePath* paths = LevelPath.get()) plane->Fly(paths->GetRandomPath());
    MaxPlane -= 1;
    return plane;
}

void LevelSpawnPlane::SpawnWithTime(float time) {
    startRoutine(SpawnRoutine(time));
}

engine::Routine LevelSpawnPlane::SpawnRoutine(float time) {
    co_await engine::WaitSeconds{time};
    SpawnSingle();
}
