#pragma once
// The multiplayer settings that outlive scene loads: the chosen map, the room of the
// coming match and the growth steps a multiplayer rival may get. Static only.
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "multiplayer/IoUser.h"

class IoManager {
public:
    IoManager() = default;  // does nothing: every member is static

    // The chosen multiplayer map, 1 or 2: the driver loads the level template "Level_io_" + MapId.
    static inline int MapId = 0;
    // The flags and names drawn for the rivals of the coming match.
    static inline std::vector<engine::SpritePtr> FlagRivalList;
    static inline std::vector<std::string> NameRivalList;
    // The room of the coming multiplayer match, the local player first.
    static inline std::vector<IoUser> IoUserList;
    // The growth steps a multiplayer rival may get.
    static inline std::vector<int> IoUserEnemyNextLevels = {20, 25, 30, 35, 40, 45, 50, 55, 60};

    // IoUserList <- the local player (id 0, the stored name and country code) and numberUser rivals
    // (ids 1..numberUser) with distinct names and flags drawn afresh; a rival's country code is its
    // flag's name, so a lookup by code finds the same flag.
    static void Join(int numberUser);
    // The one sprite of FlagRivalList whose name equals countryCode in lower case, or none.
    static engine::SpritePtr GetFlagSprite(const std::string& countryCode);
    // The name a row shows: the player's own, or "YOU" (in the player's language) while it has none.
    static std::string ShownName(int userId, const std::string& userName);
    // One entry of IoUserEnemyNextLevels, uniformly at random (the engine's seeded source).
    static int GetEnemyToNextLevel();
};
