#pragma once
// The atom-bomb spawner of a flee-bomb level: every TimeSpawn seconds it marks a warning circle at
// (or, now and then, near) the player's monster and drops a bomb of size 3 to 7 on it, MaxSpawn
// times. Paused ticks drop nothing and do not count. It starts by itself with the level.
//
// Content (on the level's root): {"type": "LevelSpawnAtomBomb", "MaxSpawn": 4, "TimeSpawn": 8}
#include <array>

#include <glm/glm.hpp>

#include "city/hazards/TickingSpawner.h"

class LevelSpawnAtomBomb : public TickingSpawner<LevelSpawnAtomBomb> {
public:
    // Draws of 0..99 at or above this scatter the aim by up to ScatterRadius.
    static constexpr int ScatterFrom = 61;
    static constexpr float ScatterRadius = 5.0f;
    static constexpr float WarningHeight = 0.1f;

    LevelSpawnAtomBomb() : TickingSpawner(10.0f) {}

    void onCreate() override;

    void StartSpawn();
    // The aim for a draw r of 0..99 and a point u inside the unit sphere (used only when r scatters).
    static glm::vec3 Aim(glm::vec3 monster, int r, glm::vec3 u);

private:
    void dropOne();

    // Bomb sizes: lower bound inclusive, upper bound exclusive.
    std::array<int, 2> _maxScales{3, 8};
};
