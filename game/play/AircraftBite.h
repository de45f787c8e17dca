#pragma once
// A monster's bite on an aircraft, for the bite that cannot include the hazards above it: the
// aircraft (PlaneController) defines it.
#include <optional>

#include "engine/core/GameObject.h"

// Brings down the aircraft that `part` belongs to when it is still flying: the meals it pays. None
// when `part` is no aircraft's or the aircraft is already down.
std::optional<int> BiteAircraft(engine::GameObject& part);
