#pragma once
// The aircraft of a level: 0.1 s after the level is made the first one takes off (only when
// MaxPlane is above 0), and every downed one is replaced 3 s later, so such a level always has one
// aircraft up or falling.
//
// Content (on the level's root): {"type": "LevelSpawnPlane", "MaxPlane": 1, "LevelPath": "@PlanePaths",
//   "PlaneList": ["Hazards/Plane_Jet", "Hazards/Plane_Bomber"]}
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class LevelPlanePath;
class PlaneController;

class LevelSpawnPlane : public Tavrik::SingletonGame<LevelSpawnPlane> {
public:
    static constexpr float FirstTakeOff = 0.1f;

    int MaxPlane = 0;
    engine::Ref<LevelPlanePath> LevelPath;
    std::vector<engine::TemplateRef> PlaneList;

    void onCreate() override;

    void StartSpawn();
    PlaneController* SpawnSingle();
    void SpawnWithTime(float time);

private:
    engine::Routine StartRoutine();
    engine::Routine SpawnRoutine(float time);
};
