/*
 * Breaks a piece of street furniture the first time a monster touches it. Trigger and solid
 * contacts both lead through hitBy, which passes on objects tagged Player or Rival and hands their
 * profile to Break. Break then pays the score, switches off the colliders and children, spawns the
 * effects and schedules the removal.
 */
#include "city/StreetProp.h"

#include <string>

#include "city/Breaker.h"
#include "city/HudText.h"
#include "core/PoolUtils.h"
#include "core/Tags.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "play/MonsterView.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(StreetProp, "StreetProp") {
    type.field("Score", &StreetProp::Score).field("RemoveAfter", &StreetProp::RemoveAfter);
}

void StreetProp::onTriggerBegin(const engine::Contact& contact) {
    hitBy(contact);
}

void StreetProp::onCollisionBegin(const engine::Contact& contact) {
    hitBy(contact);
}

void StreetProp::hitBy(const engine::Contact& contact) {
    engine::GameObject* other = contact.other.get();
    if (other && (other->compareTag(Tags::Player) || other->compareTag(Tags::Rival)))
        Break(MonsterView::ProfileOf(*other));
}

void StreetProp::Break(DinoProfile* breaker) {
    if (IsBroken) return;
    // Set before anything else: the object stays in the scene for RemoveAfter seconds and one
    // monster can report several contacts, so without the flag each would pay the score again.
    IsBroken = true;
    if (breaker) MonsterView::AddStreetScore(*breaker, Score);
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        c->setEnabled(false);
    // The children are switched off rather than this object, which has to last until its delayed
    // removal.
    for (engine::Transform* child : transform().children()) child->gameObject().setActive(false);
    const glm::vec3 at = transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
    if (Breaker* spawned =
            Tavrik::PoolUtils::Spawn<Breaker>(PoolConstants::Breaker, at, glm::quat(1, 0, 0, 0)))
        spawned->Action();
    // The turn of -90 degrees about X points the text's +Z axis straight up, so it lies flat over
    // the street.
    if (HudText* hud = Tavrik::PoolUtils::Spawn<HudText>(
            PoolConstants::HudText, at, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0))))
        hud->SetText(at, "+" + std::to_string(Score), glm::vec4(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
    scene().destroy(gameObject(), RemoveAfter);
}
