#pragma once
// Quest progress: one entry per quest that has counted anything, in the order first counted.
#include <optional>
#include <tuple>
#include <vector>

#include "core/JsonUtils.h"
#include "data/QuestOwner.h"

struct QuestData {
    std::optional<std::vector<QuestOwner>> Owners;

    static auto JsonFields() { return std::make_tuple(JsonUtils::Member("Owners", &QuestData::Owners)); }
};
