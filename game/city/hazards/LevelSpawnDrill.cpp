/*
 * Sets off a random drill layout under the player's monster at the ticks of a spawner clock
 * started when the level is created. The layout is activated, sized and placed before its drills
 * are started.
 */
#include "city/hazards/LevelSpawnDrill.h"

#include "city/hazards/Item_Drill_Group.h"
#include "city/hazards/LevelDrillGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"

CHOMP_COMPONENT(LevelSpawnDrill, "LevelSpawnDrill") {
    type.field("MaxSpawn", &LevelSpawnDrill::MaxSpawn)
        .field("TimeSpawn", &LevelSpawnDrill::TimeSpawn)
        .field("LevelDrillGroup", &LevelSpawnDrill::LevelDrillGroup)
        .field("Scales", &LevelSpawnDrill::Scales);
    type.method("StartSpawn", &LevelSpawnDrill::StartSpawn).method("Stop", &LevelSpawnDrill::Stop);
}

void LevelSpawnDrill::onCreate() {
    MonoBase::onCreate();
    StartSpawn();
}

void LevelSpawnDrill::StartSpawn() {
    // Whatever MaxSpawn is: with none to come the clock ends at its first tick.
    startTicking("SpawnDrillRoutine", &LevelSpawnDrill::attack);
}

// The layout stays where the monster stood at this tick and does not follow it. Inside this class
// LevelDrillGroup names the field, so the type needs the leading colons.
void LevelSpawnDrill::attack() {
    GameManager* match = GameManager::Find();
    DinoController* dino = match ? match->Dino.get() : nullptr;
    ::LevelDrillGroup* groups = LevelDrillGroup.get();
    if (!dino || !groups) return;
    const glm::vec3 p = dino->transform().position();
    Item_Drill_Group* layout = groups->GetDrillGroup();
    if (!layout) return;
    const float k = engine().random().range(Scales[0], Scales[1]);
    engine::Transform& t = layout->transform();
    // Scales the spacing as well as the drills: at 1.2, a drill 5 units from the centre stands 6
    // away.
    t.setLocalScale(glm::vec3(k));
    t.setPosition(glm::vec3(p.x, LayoutHeight, p.z));
    layout->Action();
}
