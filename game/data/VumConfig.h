#pragma once
// The save document: all of the player's progress, stored as one compact JSON string.
// Sub-records are shared, so every part of the game reaches the very same record.
#include <memory>
#include <tuple>

#include "core/JsonUtils.h"
#include "data/DinoData.h"
#include "data/GameData.h"
#include "data/LoginRewardData.h"
#include "data/QuestData.h"

struct VumConfig {
    std::shared_ptr<::GameData> GameData;
    std::shared_ptr<::DinoData> DinoData;
    std::shared_ptr<::LoginRewardData> LoginRewardData;
    std::shared_ptr<::QuestData> QuestData;
    bool IsFirst = false;   // the first-run defaults have been applied
    bool IsSecond = false;  // the second set of defaults (frame rate) has been applied

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("GameData", &VumConfig::GameData),
                               JsonUtils::Member("DinoData", &VumConfig::DinoData),
                               JsonUtils::Member("LoginRewardData", &VumConfig::LoginRewardData),
                               JsonUtils::Member("QuestData", &VumConfig::QuestData),
                               JsonUtils::Member("IsFirst", &VumConfig::IsFirst),
                               JsonUtils::Member("IsSecond", &VumConfig::IsSecond));
    }
};
