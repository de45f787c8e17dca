/*
 * Switches a level between its drill layouts, leaving at most one of the listed ones active.
 */
#include "city/hazards/LevelDrillGroup.h"

#include "city/hazards/Item_Drill_Group.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(LevelDrillGroup, "LevelDrillGroup") {
    type.field("DrillGroupList", &LevelDrillGroup::DrillGroupList);
}

Item_Drill_Group* LevelDrillGroup::GetDrillGroup() {
    for (auto& g : DrillGroupList)
        if (Item_Drill_Group* group = g.get()) group->SetActive(false);
    if (DrillGroupList.empty()) return nullptr;
    // The integer range excludes its upper bound, so the size itself is passed and the last index
    // can still come up.
    const int i = engine().random().range(0, static_cast<int>(DrillGroupList.size()));
    Item_Drill_Group* chosen = DrillGroupList[static_cast<size_t>(i)].get();
    if (chosen) chosen->SetActive(true);
    return chosen;
}
