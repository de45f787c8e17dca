#pragma once
// The lobby's view of one simulated player of the coming multiplayer match.
#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

struct IoUser {
    int32_t UserId = 0;
    std::string UserName;
    std::string CountryCode;

    static void describe(engine::RecordBuilder<IoUser>& b) {
        b.field("UserId", &IoUser::UserId)
            .field("UserName", &IoUser::UserName)
            .field("CountryCode", &IoUser::CountryCode);
    }
};
