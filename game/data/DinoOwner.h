#pragma once
// One owned monster of the roster and its upgrade steps (stored in the save document).
#include <cstdint>
#include <tuple>

#include "core/JsonUtils.h"

struct DinoOwner {
    int32_t Id = 0;                 // row of the roster table
    int32_t UpgradePowerIndex = 0;  // power steps bought, 0..9
    int32_t UpgradeSpeedIndex = 0;  // speed steps bought, 0..9

    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("Id", &DinoOwner::Id),
                               JsonUtils::Member("UpgradePowerIndex", &DinoOwner::UpgradePowerIndex),
                               JsonUtils::Member("UpgradeSpeedIndex", &DinoOwner::UpgradeSpeedIndex));
    }
};
