#pragma once
// Checks what a loaded level asks for against sane bounds before anything is built from it (the
// crowd, the navigation mesh, the pools), so bad level data ends with one ContentError naming the
// file and the place instead of a hang, a runaway allocation or an overflow deep in a builder.
#include <string>

namespace engine {
class GameObject;
}

class LevelValidator {
  public:
    // Most citizens a level may keep walking at once.
    static constexpr int MaxCitizens = 2000;
    // Farthest a level object may stand from the origin, in metres.
    static constexpr float MaxCoordinate = 100000.0f;

    // Most instances a pool may make ahead.
    static constexpr int MaxPreload = 1000;

    // Throws engine::ContentError for the first value out of bounds in the level made from file.
    static void Check(const std::string& file, engine::GameObject& level);
    // Before the scene is built: every template its pools name loads, and their sizes are sane (a
    // pool that fails while the scene is built would only be logged, and the match would run on).
    static void CheckScenePools(const std::string& sceneName);
};
