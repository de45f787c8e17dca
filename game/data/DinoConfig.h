#pragma once
// One row of the monster roster: how the monster is unlocked and its two upgrade tracks.
#include <array>

#include "core/GameEnum.h"
#include "data/UpgradeCost.h"

struct DinoConfig {
    int Id = 0;  // = row position = index of the monster's match template and lab model
    GameEnum::DinoUnlockType UnLockType = GameEnum::DinoUnlockType::None;
    std::array<UpgradeCost, 10> Powers{};  // steps 0..9
    std::array<UpgradeCost, 10> Speeds{};  // steps 0..9
    int Meat = 0;                          // unlock price, for UnLockType Meat
    int LevelUnlock = 0;  // campaign level that makes it available, for UnLockType LevelUnlock
    int DailyReward = 0;
};
