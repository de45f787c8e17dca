#pragma once
// Seeded draws shared by the crowd (so a match replays exactly).
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Random.h"

class CityRandom {
public:
    // Uniform inside the unit ball, by rejection.
    static glm::vec3 InsideUnitSphere(engine::Random& random);
    // A random (version 4) GUID in its hyphenated lower-case text form.
    static std::string NewGuid(engine::Random& random);
};
