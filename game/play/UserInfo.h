#pragma once
// One player of a match: owned by the room's list, copied into the monster's profile.
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

struct UserInfo {
    // 0 = the local player; 1, 2, ... = the rivals, in room order. Indexes the room colours and the
    // level's per-player settings (LevelDinoConfig::UserId).
    int32_t UserId = 0;
    // Shown over the monster, in the ranking and in the results.
    std::string UserName;
    // Lower-case country code naming the player's flag sprite; empty in the campaign.
    std::string CountryCode;

    static void describe(engine::RecordBuilder<UserInfo>& b) {
        b.field("UserId", &UserInfo::UserId)
            .field("UserName", &UserInfo::UserName)
            .field("CountryCode", &UserInfo::CountryCode);
    }
};
