#pragma once
// The room of the match: builds the list of players for the game mode and keeps the
// profiles of the monsters that play in it. One per game scene.
//
// Content: {"type": "RoomManager", "MaxPlayer": 4, "ColorList": ["#ff3b30", "#2979ff", ...]}
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "multiplayer/RoomInfo.h"
#include "play/UserInfo.h"

class DinoProfile;

class RoomManager : public Tavrik::SingletonGame<RoomManager> {
public:
    // Players in the room: the scene's value (campaign room size); LoadRoom sets it in multiplayer.
    int MaxPlayer = 1;
    // One colour per UserId, at index UserId; must hold at least MaxPlayer entries.
    std::vector<glm::vec4> ColorList;
    // The room (set by LoadRoom).
    ::RoomInfo RoomInfo;
    // The profiles of the spawned monsters, in spawn order: the player's first, then the rivals.
    std::vector<engine::Ref<DinoProfile>> DinoProfiles;

    // Campaign: user 0 with the player's name, then users 1 .. MaxPlayer-1 named "敌人" (at least
    // user 0). Multiplayer: one user per IoManager::IoUserList entry, MaxPlayer = their number.
    // Any other mode: an empty room.
    void LoadRoom();
    void AddUser(int userId, const std::string& userName, const std::string& countryCode);
    void AddProfile(DinoProfile& profile);
    // ColorList[userId]; white (and an error line) when the list is too short.
    glm::vec4 GetColor(int userId) const;
    // The first entry of the room (the local player); none when the room is empty.
    const ::UserInfo* GetMineInfo() const;
    // A new list of every entry with UserId > 0, in room order.
    std::vector<::UserInfo> GetRivalList() const;

    // The end of a multiplayer match is paid and counted once, by whichever result popup comes
    // first: true the first time only.
    bool CountMatchOnce();

    static constexpr const char* RivalName = "rival.name";  // a string table key

private:
    bool _matchCounted = false;
};
