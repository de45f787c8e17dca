#pragma once
// Checks what a loaded level asks for against sane bounds before anything is built from it (the
// crowd, the navigation mesh, the aircraft templates), so bad level data ends with one ContentError naming
// the file and the place instead of a hang, a runaway allocation or an overflow deep in a builder.
#include <string>

namespace engine {
class GameObject;
}

class LevelValidator {
public:
    // Most citizens a level may keep walking at once.
    static constexpr int MaxCitizens = 2000;
    // Most aircraft a level may keep up at once.
    static constexpr int MaxAircraft = 20;
    // Farthest a level object may stand from the origin, in metres.
    static constexpr float MaxCoordinate = 100000.0f;

    // Throws engine::ContentError for the first value out of bounds in the level made from file.
    static void Check(const std::string& file, engine::GameObject& level);
};
