/*
 * Builds the list of players for the current game mode and answers lookups on it. LoadRoom empties
 * the room first and then passes each player through AddUser, so the order of the calls is the
 * room order that GetMineInfo and GetRivalList rely on. Profiles arrive separately through
 * AddProfile.
 */
#include "multiplayer/RoomManager.h"

#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoManager.h"
#include "play/RoomColor.h"

CHOMP_COMPONENT(RoomManager, "RoomManager") {
    type.field("MaxPlayer", &RoomManager::MaxPlayer).field("ColorList", &RoomManager::ColorList);
}

void RoomManager::LoadRoom() {
    DinoProfiles.clear();
    // A reload counts as a new match, so CountMatchOnce may answer true once more.
    _matchCounted = false;
    RoomInfo = ::RoomInfo{};
    switch (GameSave::GameMode) {
        case GameEnum::GameMode::Campaign: {
            AddUser(0, GameModels::GetGameData().UserName.value_or(""), "");
            // With MaxPlayer 4 this adds users 1, 2 and 3; with 1 or less it adds nobody.
            for (int id = 1; id < MaxPlayer; ++id) AddUser(id, engine::Strings::text(RivalName), "");
            break;
        }
        case GameEnum::GameMode::MultiPlayer: {
            for (const IoUser& u : IoManager::IoUserList) AddUser(u.UserId, u.UserName, u.CountryCode);
            MaxPlayer = static_cast<int>(IoManager::IoUserList.size());
            break;
        }
        default:
            break;
    }
}

void RoomManager::AddUser(int userId, const std::string& userName, const std::string& countryCode) {
    RoomInfo.UserList.push_back(::UserInfo{userId, userName, countryCode});
}

void RoomManager::AddProfile(DinoProfile& profile) {
    DinoProfiles.emplace_back(&profile);
}

glm::vec4 RoomManager::GetColor(int userId) const {
    // Tested while the id is still signed: cast to size_t first, -1 would become a huge index.
    // With four colours, ids 0 to 3 pass.
    if (userId < 0 || userId >= static_cast<int>(ColorList.size())) {
        engine::logError("RoomManager: no colour for user ", userId, " (ColorList holds ", ColorList.size(),
                         ")");
        return glm::vec4(1.0f);
    }
    return ColorList[static_cast<size_t>(userId)];
}

const ::UserInfo* RoomManager::GetMineInfo() const {
    // The pointer leads into UserList, so use it before the next AddUser or LoadRoom, which may
    // move or remove the entry.
    return RoomInfo.UserList.empty() ? nullptr : &RoomInfo.UserList.front();
}

std::vector<::UserInfo> RoomManager::GetRivalList() const {
    std::vector<::UserInfo> rivals;
    // Rivals are told by id, not by position in the list.
    for (const ::UserInfo& u : RoomInfo.UserList)
        if (u.UserId > 0) rivals.push_back(u);
    return rivals;
}

bool RoomManager::CountMatchOnce() {
    if (_matchCounted) return false;
    _matchCounted = true;
    return true;
}

std::optional<glm::vec4> RoomColor(int userId) {
    const RoomManager* room = RoomManager::Find();
    if (!room) return std::nullopt;
    return room->GetColor(userId);
}
