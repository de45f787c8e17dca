#pragma once
// Daily login rewards: the current calendar day and the days claimed, in the order claimed.
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "core/JsonUtils.h"

struct LoginRewardData {
    int32_t Day = 0;
    std::optional<std::vector<int32_t>> DayOwners;

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("Day", &LoginRewardData::Day),
                               JsonUtils::Member("DayOwners", &LoginRewardData::DayOwners));
    }
};
