#include "engine/platform/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

FixedStepClock::FixedStepClock(float step, float maxCatchUp)
    : step_(step > 0.0f ? static_cast<double>(step) : 1.0 / 60.0),
      maxCatchUp_(std::max(static_cast<double>(maxCatchUp), step_)) {}

int FixedStepClock::advance(double realDelta) {
    if (!(realDelta > 0.0)) realDelta = 0.0;  // also NaN
    carry_ += std::min(realDelta, maxCatchUp_);
    // A frame time that is a whole number of steps up to rounding (1/20 s = 3 steps of 1/60 s) gives
    // exactly that many steps, not one fewer.
    const double epsilon = step_ * 1e-3;
    const int steps = static_cast<int>(std::floor((carry_ + epsilon) / step_));
    carry_ = std::max(0.0, carry_ - steps * step_);
    return steps;
}

}  // namespace engine
