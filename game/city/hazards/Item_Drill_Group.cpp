#include "city/hazards/Item_Drill_Group.h"

#include "audio/SoundUtils.h"
#include "city/hazards/Item_Drill.h"
#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(Item_Drill_Group, "Item_Drill_Group") {
    type.field("DrillList", &Item_Drill_Group::DrillList);
    type.method("Action", &Item_Drill_Group::Action);
}

void Item_Drill_Group::onStart() {
    // The spawner activates a layout and sets it off in the same breath; its start comes a frame
    // later and must not start every drill a second time.
    if (!_hasActed) Action();
}

void Item_Drill_Group::Action() {
    _hasActed = true;
    SoundUtils::DrillWarning();
    for (auto& d : DrillList)
        if (Item_Drill* drill = d.get()) drill->Show();
}
