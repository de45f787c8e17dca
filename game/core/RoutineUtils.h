#pragma once
// Delayed callbacks as timed routines: the routine waits in game time, then calls back once.
// The caller starts it on one of its components (startRoutine), so it stops with that object.
#include <functional>

#include "engine/core/Routine.h"

class RoutineUtils {
public:
    static engine::Routine Run(float time, std::function<void()> callback);
    static engine::Routine Run(float time, int index, std::function<void(int)> callback);
};
