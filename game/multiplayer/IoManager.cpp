/*
 * Builds the user list of a match and answers lookups on flags, names and enemy counts. Join()
 * puts the player first with id 0, then pairs flags and names by position as rivals from id 1. It
 * also replaces FlagRivalList, the list GetFlagSprite searches.
 */
#include "multiplayer/IoManager.h"

#include <algorithm>
#include <cctype>

#include "data/GameModels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "multiplayer/VumExecute.h"

namespace {
std::string lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for negative values, which non-ASCII
    // bytes become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// A sprite's name is its resource path ("Flags/vn"); the flag's name is its last part.
std::string lastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Case is ignored, so "VN" finds "Flags/vn". Null slots are skipped, the first match wins, and no
// match gives null.
engine::SpritePtr IoManager::GetFlagSprite(const std::string& countryCode) {
    const std::string code = lower(countryCode);
    for (const engine::SpritePtr& flag : FlagRivalList)
        if (flag && lower(lastPart(flag->name)) == code) return flag;
    return nullptr;
}

// Picks a random entry; without a running engine it takes the first, and an empty list gives 0.
int IoManager::GetEnemyToNextLevel() {
    if (IoUserEnemyNextLevels.empty()) return 0;
    engine::Engine* e = engine::Engine::currentOrNull();
    const int index = e ? e->random().range(0, static_cast<int>(IoUserEnemyNextLevels.size())) : 0;
    return IoUserEnemyNextLevels[static_cast<size_t>(index)];
}

void IoManager::Join(int numberUser) {
    IoUserList.clear();
    FlagRivalList = VumGame::VumExecute::GetRivalFlags(numberUser);
    NameRivalList = VumGame::VumExecute::GetRivalNames(numberUser);
    const GameData& data = GameModels::GetGameData();
    IoUserList.push_back(IoUser{0, data.UserName.value_or(""), data.CountryCode.value_or("")});
    // The shorter list decides: 5 flags and 3 names give rivals 1 to 3.
    const int rivals = static_cast<int>(std::min(FlagRivalList.size(), NameRivalList.size()));
    if (rivals < numberUser)
        engine::logError("IoManager: only ", rivals, " rivals can join (", NameRivalList.size(), " names, ",
                         FlagRivalList.size(), " flags for ", numberUser, ")");
    for (int k = 1; k <= rivals; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        IoUserList.push_back(IoUser{k, NameRivalList[i], lastPart(FlagRivalList[i]->name)});
    }
}

// Only the player's empty name is replaced; a rival's is returned as it is.
std::string IoManager::ShownName(int userId, const std::string& userName) {
    return userId == 0 && userName.empty() ? engine::Strings::text("rank.you") : userName;
}
