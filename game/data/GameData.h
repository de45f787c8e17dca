#pragma once
// General progress of the player.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "core/JsonUtils.h"

struct GameData {
    std::optional<std::string> UserName;     // "" after the first run, or the name chosen in the settings
    int32_t Meat = 0;                        // never negative
    int32_t MaxLevel = 0;                    // highest campaign level reached, at most Constants::MaxLevel
    std::optional<std::string> CountryCode;  // lower case, from the geo lookup
    int32_t IoTotalPlay = 0;
    int32_t IoTotalWin = 0;
    int32_t IoTotalKill = 0;

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("UserName", &GameData::UserName),
                               JsonUtils::Member("Meat", &GameData::Meat),
                               JsonUtils::Member("MaxLevel", &GameData::MaxLevel),
                               JsonUtils::Member("CountryCode", &GameData::CountryCode),
                               JsonUtils::Member("IoTotalPlay", &GameData::IoTotalPlay),
                               JsonUtils::Member("IoTotalWin", &GameData::IoTotalWin),
                               JsonUtils::Member("IoTotalKill", &GameData::IoTotalKill));
    }
};
