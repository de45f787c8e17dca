#pragma once
// Progress of one quest.
#include <cstdint>
#include <tuple>

#include "core/JsonUtils.h"

struct QuestOwner {
    int32_t Id = 0;      // row of the quest table
    int32_t Amount = 0;  // counted so far
    int32_t Index = 0;   // stages collected

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("Id", &QuestOwner::Id),
                               JsonUtils::Member("Amount", &QuestOwner::Amount),
                               JsonUtils::Member("Index", &QuestOwner::Index));
    }
};
