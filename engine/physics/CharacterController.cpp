/*
 * Gives a walking capsule its settings, its move call and its reported velocity. The sweep itself
 * runs in PhysicsWorld::moveCharacter; this class supplies the shape and guards against use while
 * disabled. Radius and height notify the world through shapeChanged(), while the other settings
 * are plain values that do not enter localShape().
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {

CHOMP_COMPONENT(CharacterController, "CharacterController") {
    type.inherit<Collider>()
        .property<float>(
            "Radius", [](const CharacterController& c) { return c.radius(); },
            [](CharacterController& c, const float& v) { c.setRadius(v); })
        .property<float>(
            "Height", [](const CharacterController& c) { return c.height(); },
            [](CharacterController& c, const float& v) { c.setHeight(v); })
        .property<float>(
            "StepOffset", [](const CharacterController& c) { return c.stepOffset(); },
            [](CharacterController& c, const float& v) { c.setStepOffset(v); })
        .property<float>(
            "SlopeLimit", [](const CharacterController& c) { return c.slopeLimit(); },
            [](CharacterController& c, const float& v) { c.setSlopeLimit(v); })
        .property<float>(
            "SkinWidth", [](const CharacterController& c) { return c.skinWidth(); },
            [](CharacterController& c, const float& v) { c.setSkinWidth(v); });
}

void CharacterController::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CharacterController::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

WorldShape CharacterController::localShape() const {
    return physics_detail::capsuleShape(radius_, height_);
}

CollisionFlags CharacterController::move(const glm::vec3& displacement) {
    if (!isActiveAndEnabled()) return CollisionNone;
    return scene().system<PhysicsWorld>().moveCharacter(*this, displacement);
}

glm::vec3 CharacterController::velocity() const {
    if (!isActiveAndEnabled()) return glm::vec3(0.0f);
    uint64_t now = engine().time().frameCount();
    // A velocity counts in the frame it was stamped with and the one after: stamped in frame 10,
    // it is reported in 10 and 11 and reads zero from 12 on.
    return now - velocityFrame_ <= 1 ? velocity_ : glm::vec3(0.0f);
}

void CharacterController::onDisable() {
    // The base takes the collider out of the world first. The move results are then cleared so
    // that a pooled object does not come back grounded or moving from its earlier use.
    Collider::onDisable();
    grounded_ = false;
    flags_ = CollisionNone;
    velocity_ = glm::vec3(0.0f);
}

}  // namespace engine
