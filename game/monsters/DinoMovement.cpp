/*
 * Stores the current and base speed and finds the animator. The timed speed, stop and push calls
 * do nothing here, so a monster with only this base ignores them and reports no movement.
 */
#include "monsters/DinoMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(DinoMovement, "DinoMovement") {
    type.field("SpeedMovement", &DinoMovement::SpeedMovement);
}

void DinoMovement::onCreate() {
    MonoBase::onCreate();
    anim = gameObject().getComponentInChildren<engine::Animator>(true);
}

// Sets both values, so a later reset returns to this speed.
void DinoMovement::InitSpeed(float speed) {
    SpeedMovement = speed;
    beginSpeed = speed;
}

void DinoMovement::SetSpeedMovementByPercent(int, float) {}
void DinoMovement::SetSpeedMovementDirect(float, float) {}
void DinoMovement::Stop(bool) {}
void DinoMovement::StopByTime(float) {}
void DinoMovement::MoveTween(glm::vec3) {}
bool DinoMovement::IsMovement() const {
    return false;
}

void DinoMovement::setAnimBool(const char* name, bool value) {
    if (engine::Animator* a = anim.get()) a->setBool(name, value);
}
