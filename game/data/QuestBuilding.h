#pragma once
// One landmark destroyed during a match, counted toward its quest at the end of the match.
#include "core/GameEnum.h"

struct QuestBuilding {
    GameEnum::BuildingType Type = GameEnum::BuildingType::None;
    int Amount = 0;
};
