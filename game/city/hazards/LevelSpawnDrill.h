#pragma once
// The drill spawner of a human-revenge level: every TimeSpawn seconds it centres one of the level's
// drill layouts, at a random size, right under the player's monster and sets it off, MaxSpawn times.
// The warnings are fitted to the monster: as wide as its body makes them needed to be seen, and long
// enough for it to walk clear. Paused ticks do nothing and do not count. It starts by itself with the level.
//
// Content (on the level's root): {"type": "LevelSpawnDrill", "MaxSpawn": 6, "TimeSpawn": 12,
//   "LevelDrillGroup": "@Drills", "Scales": [0.8, 1.2]}
#include <array>

#include "city/hazards/TickingSpawner.h"
#include "engine/core/Object.h"

class LevelDrillGroup;

class LevelSpawnDrill : public TickingSpawner<LevelSpawnDrill> {
public:
    static constexpr float LayoutHeight = 0.02f;

    engine::Ref<::LevelDrillGroup> LevelDrillGroup;
    // The layout's size is drawn from Scales[0] to Scales[1].
    std::array<float, 2> Scales{1.0f, 1.0f};

    LevelSpawnDrill() : TickingSpawner(15.0f) {}

    void onCreate() override;

    void StartSpawn();

private:
    void attack();
};
