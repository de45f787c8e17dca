#include "core/RoutineUtils.h"

// Parameters are taken by value: the coroutine frame keeps its own copies while it waits.
engine::Routine RoutineUtils::Run(float time, std::function<void()> callback) {
    co_await engine::WaitSeconds{time};
    if (callback) callback();
}

engine::Routine RoutineUtils::Run(float time, int index, std::function<void(int)> callback) {
    co_await engine::WaitSeconds{time};
    if (callback) callback(index);
}
