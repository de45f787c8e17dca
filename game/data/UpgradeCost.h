#pragma once
// One step of an upgrade track.
#include <cstdint>

struct UpgradeCost {
    float Value =
        0.0f;          // the monster's base power (power track) or movement speed (speed track) at this step
    int32_t Meat = 0;  // price of moving up to this step from the one below; 0 for step 0
};
