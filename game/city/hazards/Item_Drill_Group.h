#pragma once
// One drill layout: several drills placed together, set off at once. A layout that becomes active
// on its own (placed active in a level) sets itself off when it starts; one the spawner sets off is
// not set off a second time by its own start.
//
// Content: {"type": "Item_Drill_Group", "DrillList": ["@Drill_0", "@Drill_1", ...]}
#include <vector>

#include "core/MonoBase.h"
#include "engine/core/Object.h"

class Item_Drill;

class Item_Drill_Group : public Tavrik::MonoBase {
public:
    std::vector<engine::Ref<Item_Drill>> DrillList;

    void onStart() override;
    // The warning cue, then every drill's sequence in list order.
    void Action();
    // Fits every drill's warning to the monster it is aimed at (Item_Drill::FitWarning).
    void FitWarnings(float size, float seconds);
    // How far from the layout's centre its drills reach, in world units.
    float Reach() const;

private:
    bool _hasActed = false;
};
