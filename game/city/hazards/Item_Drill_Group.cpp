/*
 * Sets off a list of drills behind one warning sound and lets a spawner fit their warnings first.
 * Reach works on world positions, so a layout has to be placed and scaled before it is measured,
 * and FitWarnings belongs before Action. List entries that resolve to nothing are skipped.
 */
#include "city/hazards/Item_Drill_Group.h"

#include <algorithm>

#include "audio/SoundUtils.h"
#include "city/hazards/Item_Drill.h"
#include "city/hazards/Item_Drill_Collider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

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

void Item_Drill_Group::FitWarnings(float size, float seconds) {
    for (auto& d : DrillList)
        if (Item_Drill* drill = d.get()) drill->FitWarning(size, seconds);
}

// Ground distance to the farthest drill body plus its trigger radius: a body 3 along x and 4 along
// z from the centre with radius 1 gives 5 + 1 = 6. An empty list gives 0.
float Item_Drill_Group::Reach() const {
    const glm::vec3 centre = transform().position();
    float reach = 0.0f;
    for (const auto& d : DrillList) {
        const Item_Drill* drill = d.get();
        const engine::Transform* body = drill ? drill->DrillUp.get() : nullptr;
        if (!body) continue;
        const Item_Drill_Collider* trigger = body->gameObject().getComponent<Item_Drill_Collider>();
        const float radius = trigger ? trigger->Radius() : 0.0f;
        const glm::vec3 at = body->position();
        reach = std::max(reach, glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)) + radius);
    }
    return reach;
}
