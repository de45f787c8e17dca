/*
 * Connects a scene object's body settings to its Bullet body. Mass, drag and the two switches live
 * in the component's own fields, and their setters report through changed(), so values set with no
 * world attached are simply kept. Velocities, forces and sleep state live in the world's record
 * for this body, which is looked up again on each call. With no world or no record, the getters
 * return zero or false and the pushes do nothing.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

using physics_detail::bt;
using physics_detail::finite;
using physics_detail::gl;

// Every write goes through the public setter, so a value set by property name gets the same checks
// and the same notice to the world as one set from code.
CHOMP_COMPONENT(Rigidbody, "Rigidbody") {
    type.property<float>(
            "Mass", [](const Rigidbody& b) { return b.mass(); },
            [](Rigidbody& b, const float& v) { b.setMass(v); })
        .property<bool>(
            "IsKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
            [](Rigidbody& b, const bool& v) { b.setKinematic(v); })
        .property<bool>(
            "UseGravity", [](const Rigidbody& b) { return b.useGravity(); },
            [](Rigidbody& b, const bool& v) { b.setUseGravity(v); })
        .property<float>(
            "Drag", [](const Rigidbody& b) { return b.drag(); },
            [](Rigidbody& b, const float& v) { b.setDrag(v); })
        .property<float>(
            "AngularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
            [](Rigidbody& b, const float& v) { b.setAngularDrag(v); });
}

namespace {
// Callers test this before looking at the world or the kinematic flag, so a NaN or infinite vector
// is logged even where the call would have had no effect.
bool usable(const glm::vec3& v, const Rigidbody& b, const char* what) {
    if (finite(v)) return true;
    logError("Rigidbody on '", b.gameObject().name(), "': ", what, " is not a finite vector; ignored");
    return false;
}
}  // namespace

// The world's record holds a plain pointer to this component, so it must be gone before the memory
// is.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::changed() {
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity needs the second test.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        logError("Rigidbody on '", gameObject().name(), "': mass must be positive (got ", mass, "); keeping ",
                 mass_);
        return;
    }
    if (mass == mass_) return;
    mass_ = mass;
    changed();
}

void Rigidbody::setKinematic(bool kinematic) {
    // Setting the value it already has returns early and tells the world nothing.
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    changed();
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    changed();
}

void Rigidbody::setDrag(float drag) {
    // Zero is allowed here, unlike for mass; NaN, negative and infinite values leave the old drag
    // in place.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        logError("Rigidbody on '", gameObject().name(), "': drag must be >= 0");
        return;
    }
    drag_ = drag;
    changed();
}

void Rigidbody::setAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        logError("Rigidbody on '", gameObject().name(), "': angular drag must be >= 0");
        return;
    }
    angularDrag_ = drag;
    changed();
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!usable(force, *this, "force") || !world_ || kinematic_) return;
    auto* b = world_->impl_->record(*this);
    // A record can exist while its body is not in Bullet; forces are dropped then rather than
    // saved up for later.
    if (!b || !b->inBullet) return;
    switch (mode) {
        case ForceMode::Force:
            // Added to the pending sum in world space, so several calls before a step combine.
            b->force += force;
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels the division in the step: acceleration 10 on mass 2 stores
            // force 20, which yields 10 again.
            b->force += force * mass_;
            break;
        case ForceMode::Impulse:
            // Wakes the body first, since Bullet does not move a sleeping body even if its
            // velocity changes.
            b->body->activate(true);
            b->body->applyCentralImpulse(bt(force));
            break;
        case ForceMode::VelocityChange:
            b->body->activate(true);
            b->body->setLinearVelocity(b->body->getLinearVelocity() + bt(force));
            break;
    }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!usable(torque, *this, "torque") || !world_ || kinematic_) return;
    auto* b = world_->impl_->record(*this);
    if (!b || !b->inBullet) return;
    switch (mode) {
        case ForceMode::Force:
            b->torque += torque;
            break;
        case ForceMode::Acceleration: {
            // Angular acceleration regardless of inertia: torque = I * alpha.
            btVector3 inv = b->body->getInvInertiaDiagLocal();
            // Bullet gives the inverse inertia along the body's own axes, so the world-space
            // vector is turned into those axes first.
            glm::vec3 local = glm::conjugate(transform().rotation()) * torque;
            // Dividing by the inverse inertia multiplies by the inertia: 3 with an inverse of 0.5
            // becomes 6. An axis with inverse 0 cannot be turned, so it gets no torque and the
            // division by zero is avoided.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0.0f;
            // Turned back, because the pending torque is kept in world space.
            b->torque += transform().rotation() * local;
            break;
        }
        case ForceMode::Impulse:
            b->body->activate(true);
            b->body->applyTorqueImpulse(bt(torque));
            break;
        case ForceMode::VelocityChange:
            b->body->activate(true);
            // Added directly in radians per second, so mass and inertia play no part.
            b->body->setAngularVelocity(b->body->getAngularVelocity() + bt(torque));
            break;
    }
}

glm::vec3 Rigidbody::velocity() const {
    auto* b = world_ ? world_->impl_->record(*this) : nullptr;
    // Needs only a body, not one that is currently in Bullet, unlike addForce.
    return b && b->body ? gl(b->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!usable(v, *this, "velocity") || !world_ || kinematic_) return;
    if (auto* b = world_->impl_->record(*this); b && b->body) {
        b->body->activate(true);
        b->body->setLinearVelocity(bt(v));
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    auto* b = world_ ? world_->impl_->record(*this) : nullptr;
    return b && b->body ? gl(b->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!usable(w, *this, "angular velocity") || !world_ || kinematic_) return;
    if (auto* b = world_->impl_->record(*this); b && b->body) {
        b->body->activate(true);
        b->body->setAngularVelocity(bt(w));
    }
}

bool Rigidbody::isSleeping() const {
    auto* b = world_ ? world_->impl_->record(*this) : nullptr;
    // A kinematic body is never reported as sleeping, whatever Bullet's activation state says.
    return b && b->body && !kinematic_ && !b->body->isActive();
}

void Rigidbody::wakeUp() {
    if (auto* b = world_ ? world_->impl_->record(*this) : nullptr; b && b->body) b->body->activate(true);
}

glm::vec3 Rigidbody::interpolatedPosition() const {
    // Without a world there are no steps to blend between, so the transform's own position is the
    // answer.
    return world_ ? world_->interpolatedPosition(*this) : transform().position();
}

glm::quat Rigidbody::interpolatedRotation() const {
    return world_ ? world_->interpolatedRotation(*this) : transform().rotation();
}

void Rigidbody::onEnable() {
    // Takes the world from the scene, as world_ starts out null.
    scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

}  // namespace engine
