#pragma once
// The drill layouts of a level; only the one in use is active.
//
// Content: {"type": "LevelDrillGroup", "DrillGroupList": ["@Layout_0", "@Layout_1", ...]}
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

class Item_Drill_Group;

class LevelDrillGroup : public Tavrik::MonoBase {
public:
    std::vector<engine::Ref<Item_Drill_Group>> DrillGroupList;

    // Deactivates every layout, then activates and returns one picked at random (none when empty).
    Item_Drill_Group* GetDrillGroup();
};
