#pragma once
// One spawn point of support items.
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

struct ItemPosition {
    engine::Ref<engine::Transform> Target;  // the spawn point
    bool IsPut = false;                     // an item currently occupies that point

    static void describe(engine::RecordBuilder<ItemPosition>& b) {
        b.field("Target", &ItemPosition::Target).field("IsPut", &ItemPosition::IsPut);
    }
};
