#pragma once
// The player's monsters: which one is equipped and the ones owned, in the order obtained.
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "core/JsonUtils.h"
#include "data/DinoOwner.h"

struct DinoData {
    int32_t DinoEquipId = 0;
    std::optional<std::vector<DinoOwner>> Owners;  // absent until made; at most one entry per Id

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("DinoEquipId", &DinoData::DinoEquipId),
                               JsonUtils::Member("Owners", &DinoData::Owners));
    }
};
