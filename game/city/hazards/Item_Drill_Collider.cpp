/*
 * Passes each object that enters the trigger to HazardStrike and marks a killed monster's profile.
 * A contact whose object no longer exists is ignored.
 */
#include "city/hazards/Item_Drill_Collider.h"

#include "city/hazards/HazardStrike.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(Item_Drill_Collider, "Item_Drill_Collider") {}

void Item_Drill_Collider::onTriggerBegin(const engine::Contact& contact) {
    engine::GameObject* other = contact.other.get();
    if (!other) return;
    HazardStrike::Hit(*other, [](DinoProfile& victim) { victim.IsDeathByDrill = true; });
}
