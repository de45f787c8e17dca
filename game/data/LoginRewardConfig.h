#pragma once
// One day of the login calendar: meat, or a monster of the roster.
#include "core/GameEnum.h"

struct LoginRewardConfig {
    int Day = 1;  // 1..5
    GameEnum::RewardType RewardType = GameEnum::RewardType::Meat;
    int Value = 0;  // meat amount, or monster id
};
