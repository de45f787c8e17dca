#pragma once
// The room of a match: its players in room order, the local player first.
#include <vector>

#include "play/UserInfo.h"

struct RoomInfo {
    std::vector<::UserInfo> UserList;

    static void describe(engine::RecordBuilder<RoomInfo>& b) { b.field("UserList", &RoomInfo::UserList); }
};
