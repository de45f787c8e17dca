/*
 * Strikes what touches the drill body while its tip is above the ground. The trigger events keep
 * the list _touching, and onUpdate works through it each frame rather than striking at the moment
 * of contact. Something that touched the sunken body is therefore struck once the body comes out.
 * Monsters must also pass a closer test against their box, and they stay listed, while other
 * objects leave the list after one blow.
 */
#include "city/hazards/Item_Drill_Collider.h"

#include <algorithm>

#include "city/hazards/HazardStrike.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(Item_Drill_Collider, "Item_Drill_Collider") {}

namespace {
// The ground's height; a layout stands 0.02 above it.
constexpr float kGround = 0.0f;
}  // namespace

void Item_Drill_Collider::onTriggerBegin(const engine::Contact& contact) {
    // One entry per collider, so an object with several colliders can be listed more than once.
    if (contact.otherCollider) _touching.push_back(contact.otherCollider);
}

void Item_Drill_Collider::onTriggerEnd(const engine::Contact& contact) {
    const engine::Component* gone = contact.otherCollider.get();
    // Entries whose collider no longer exists are dropped along the way.
    std::erase_if(_touching,
                  [gone](const engine::Ref<engine::Component>& c) { return !c || c.get() == gone; });
}

bool Item_Drill_Collider::IsOut() const {
    const engine::CapsuleCollider* capsule = gameObject().getComponent<engine::CapsuleCollider>();
    // Top of the capsule in local height. With centre 1, height 2 and scale 1 it is 2, so the body
    // counts as out once its position is above -2.
    const float top = capsule ? capsule->center().y + 0.5f * capsule->height() : 0.0f;
    return transform().position().y + top * transform().lossyScale().y > kGround;
}

float Item_Drill_Collider::Radius() const {
    const engine::CapsuleCollider* capsule = gameObject().getComponent<engine::CapsuleCollider>();
    const glm::vec3 scale = transform().lossyScale();
    // The wider of the two horizontal scales counts; without a capsule the radius is 0.
    return capsule ? capsule->radius() * std::max(scale.x, scale.z) : 0.0f;
}

// Tests the drill as an upright cylinder against the monster's box, whichever collider made the
// contact. A monster without a box counts as reached.
bool Item_Drill_Collider::reachesBody(const DinoController& dino) const {
    const engine::BoxCollider* body = dino.gameObject().getComponent<engine::BoxCollider>();
    if (!body) return true;
    const float radius = Radius();
    const glm::vec3 axis = transform().position();
    const glm::vec3 bodyCentre = body->bounds().center();
    // Taking the axis at the height of the body's centre leaves height out of the test, so only
    // the distance on the ground matters.
    const glm::vec3 nearest = body->closestPoint(glm::vec3(axis.x, bodyCentre.y, axis.z));
    const glm::vec2 apart(nearest.x - axis.x, nearest.z - axis.z);
    // Squares are compared to save a root. With radius 0.5 and offsets 0.3 and 0.3, 0.18 is within
    // 0.25, so the drill reaches.
    return glm::dot(apart, apart) <= radius * radius;
}

void Item_Drill_Collider::onUpdate() {
    if (_touching.empty() || !IsOut()) return;
    // A blow may end contacts at once (a destroyed building's collider goes): work on a copy.
    const std::vector<engine::Ref<engine::Component>> touching = _touching;
    std::vector<engine::GameObject*> struck;
    for (const engine::Ref<engine::Component>& ref : touching) {
        engine::Component* collider = ref.get();
        if (!collider) continue;
        engine::GameObject* other = &collider->gameObject();
        const DinoController* dino = other->getComponentInParent<DinoController>();
        // It is not marked as struck and stays in the list, so it is tested again next frame as it
        // moves.
        if (dino && !reachesBody(*dino)) continue;
        // One blow per object and frame, whichever of its colliders touch.
        if (std::find(struck.begin(), struck.end(), other) != struck.end()) continue;
        struck.push_back(other);
        HazardStrike::Hit(*other, [](DinoProfile& victim) { victim.IsDeathByDrill = true; });
    }
    // A monster stays in reach (an immortal one may still be touching when its immortality ends);
    // anything else has taken its one blow.
    std::erase_if(_touching, [&struck](const engine::Ref<engine::Component>& c) {
        const engine::Component* collider = c.get();
        if (!collider) return true;
        engine::GameObject* other = &collider->gameObject();
        // Both conditions are needed: a monster stays even when struck, and the search by object
        // removes every collider entry of a struck building or citizen.
        return !other->getComponentInParent<DinoController>() &&
               std::find(struck.begin(), struck.end(), other) != struck.end();
    });
}
