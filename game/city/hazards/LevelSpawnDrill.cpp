#include "city/hazards/LevelSpawnDrill.h"

#include <algorithm>

#include "city/hazards/Item_Drill.h"
#include "city/hazards/Item_Drill_Group.h"
#include "city/hazards/LevelDrillGroup.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "monsters/DinoController.h"
#include "monsters/DinoMovement.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(LevelSpawnDrill, "LevelSpawnDrill") {
    type.field("MaxSpawn", &LevelSpawnDrill::MaxSpawn)
        .field("TimeSpawn", &LevelSpawnDrill::TimeSpawn)
        .field("LevelDrillGroup", &LevelSpawnDrill::LevelDrillGroup)
        .field("Scales", &LevelSpawnDrill::Scales);
    type.method("StartSpawn", &LevelSpawnDrill::StartSpawn).method("Stop", &LevelSpawnDrill::Stop);
}

namespace {
// Seconds a monster takes to see the warning and turn to run.
constexpr float kReactionSeconds = 1.0f;

// The monster's body on the ground now (its box collider, scale included): width and length.
glm::vec2 bodySize(const DinoController& dino) {
    const engine::BoxCollider* body = dino.gameObject().getComponent<engine::BoxCollider>();
    const glm::vec3 size = body ? body->size() : glm::vec3(Item_Drill::WarningBodyWidth);
    const float scale = dino.transform().localScale().x;
    return glm::vec2(size.x, size.z) * scale;
}

// Long enough for the monster, from the layout's centre, to carry its whole body clear of the drills,
// whichever way it turns (its body's half diagonal).
float secondsToWalkClear(const DinoController& dino, const Item_Drill_Group& layout) {
    const ::DinoMovement* movement = dino.DinoMovement();
    const float speed = movement ? movement->SpeedMovement : 0.0f;
    if (speed <= 0.0f) return 0.0f;
    const float way = layout.Reach() + 0.5f * glm::length(bodySize(dino));
    return way / speed + kReactionSeconds;
}
}  // namespace

void LevelSpawnDrill::onCreate() {
    MonoBase::onCreate();
    StartSpawn();
}

void LevelSpawnDrill::StartSpawn() {
    // Whatever MaxSpawn is: with none to come the clock ends at its first tick.
    startTicking("SpawnDrillRoutine", &LevelSpawnDrill::attack);
}

void LevelSpawnDrill::attack() {
    MatchHub* match = MatchHub::Find();
    DinoController* dino = match ? match->Player() : nullptr;
    ::LevelDrillGroup* groups = LevelDrillGroup.get();
    if (!dino || !groups) return;
    const glm::vec3 p = dino->transform().position();
    Item_Drill_Group* layout = groups->GetDrillGroup();
    if (!layout) return;
    const float k = engine().random().range(Scales[0], Scales[1]);
    engine::Transform& t = layout->transform();
    t.setLocalScale(glm::vec3(k));
    t.setPosition(glm::vec3(p.x, LayoutHeight, p.z));
    layout->FitWarnings(bodySize(*dino).x / Item_Drill::WarningBodyWidth, secondsToWalkClear(*dino, *layout));
    layout->Action();
}
