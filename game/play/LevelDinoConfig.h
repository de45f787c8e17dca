#pragma once
// One player's settings in a level: edited in the DinoConfigList of a level template and
// made in code for multiplayer rivals. A plain record.
#include <cstdint>

#include "engine/core/Fields.h"

struct LevelDinoConfig {
    // The room user it configures (UserInfo::UserId); 0 is the local player.
    int32_t UserId = 0;
    // For a campaign rival: index of its template in GameManager::RivalList; -1 = chosen at random
    // on each load. Not used for the local player.
    int32_t DinoSkinId = -1;
    // How many citizens this monster must eat to grow by one level. The default serves a monster
    // whose level has no entry (the controller logs that as an error).
    int32_t EnemyToNextLevel = 10;

    static void describe(engine::RecordBuilder<LevelDinoConfig>& b) {
        b.field("UserId", &LevelDinoConfig::UserId)
            .field("DinoSkinId", &LevelDinoConfig::DinoSkinId)
            .field("EnemyToNextLevel", &LevelDinoConfig::EnemyToNextLevel);
    }
};
