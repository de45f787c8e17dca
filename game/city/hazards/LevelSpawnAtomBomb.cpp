/*
 * Marks bomb targets around the player's monster, one for each tick of the inherited clock.
 * onCreate starts that clock through StartSpawn; a tick with bombs still to come runs dropOne,
 * which draws an aim, takes a warning from the pool and hands it the bomb size. A tick that finds
 * no monster or gets no warning still uses up one of MaxSpawn, because the base counts down after
 * the action returns.
 */
#include "city/hazards/LevelSpawnAtomBomb.h"

#include "city/CityRandom.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "monsters/DinoController.h"
#include "play/MatchHub.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(LevelSpawnAtomBomb, "LevelSpawnAtomBomb") {
    type.field("MaxSpawn", &LevelSpawnAtomBomb::MaxSpawn).field("TimeSpawn", &LevelSpawnAtomBomb::TimeSpawn);
    type.method("StartSpawn", &LevelSpawnAtomBomb::StartSpawn).method("Stop", &LevelSpawnAtomBomb::Stop);
}

void LevelSpawnAtomBomb::onCreate() {
    MonoBase::onCreate();
    StartSpawn();
}

void LevelSpawnAtomBomb::StartSpawn() {
    // An idle spawner (0 bombs) never starts its clock; a negative count starts it and ends at the first
    // tick.
    if (MaxSpawn == 0.0f) return;
    startTicking("SpawnAtomBombRoutine", &LevelSpawnAtomBomb::dropOne);
}

glm::vec3 LevelSpawnAtomBomb::Aim(glm::vec3 monster, int r, glm::vec3 u) {
    // The height of u is dropped: for a monster at (10, 0, 20), u = (0.6, 0.5, -0.2) puts the
    // circle at (13, 0.1, 19).
    if (r >= ScatterFrom)
        return {monster.x + ScatterRadius * u.x, WarningHeight, monster.z + ScatterRadius * u.z};
    return {monster.x, WarningHeight, monster.z};
}

void LevelSpawnAtomBomb::dropOne() {
    MatchHub* match = MatchHub::Find();
    DinoController* dino = match ? match->Player() : nullptr;
    if (!dino) return;
    engine::Random& random = engine().random();
    const int r = random.range(0, 100);
    const glm::vec3 u = r >= ScatterFrom ? CityRandom::InsideUnitSphere(random) : glm::vec3(0.0f);
    const glm::vec3 at = Aim(dino->transform().position(), r, u);
    auto* warning = Tavrik::PoolUtils::Spawn<Item_AtomBomb_Warning>(PoolConstants::AtomBombWarning, at,
                                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!warning) return;
    warning->Show(static_cast<float>(random.range(_maxScales[0], _maxScales[1])));
}
