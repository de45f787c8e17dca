#pragma once
// The mission of a level: sits on the level template next to its LevelManager.
// Content: {"type": "LevelGameType", "GameType": "KillCitizen", "MaxValue": 30}
#include <cstdint>

#include "core/GameEnum.h"
#include "core/MonoBase.h"

class LevelGameType : public Tavrik::MonoBase {
public:
    GameEnum::GameType GameType = GameEnum::GameType::KillCitizen;
    // The mission target; what it counts depends on the mission type.
    int32_t MaxValue = 0;
};
