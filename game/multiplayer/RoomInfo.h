#pragma once
// The room of a match: its players in room order, the local player first.
#include <cstdint>
#include <vector>

#include "multiplayer/UserInfo.h"

struct RoomInfo {
    int32_t MaxPlayer = 0;  // no operation reads or writes it
    std::vector<::UserInfo> UserList;

    static void describe(engine::RecordBuilder<RoomInfo>& b) {
        b.field("MaxPlayer", &RoomInfo::MaxPlayer).field("UserList", &RoomInfo::UserList);
    }
};
