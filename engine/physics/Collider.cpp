/*
 * Connects a collider component to the physics world: enabling adds it, disabling or destruction
 * removes it, and changed settings are reported in between. A null world_ means not registered, so
 * setters then only store their value. Geometry queries work from the current transform and need
 * no registration, whereas inWorld() and isStatic() read the world's own record.
 */
#include "engine/physics/Collider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

CHOMP_COMPONENT(Collider, "Collider") {
    type.property<glm::vec3>(
            "Center", [](const Collider& c) { return c.center(); },
            [](Collider& c, const glm::vec3& v) { c.setCenter(v); })
        .property<bool>(
            "IsTrigger", [](const Collider& c) { return c.isTrigger(); },
            [](Collider& c, const bool& v) { c.setTrigger(v); })
        .property<bool>(
            "Enabled", [](const Collider& c) { return c.enabled(); },
            [](Collider& c, const bool& v) { c.setEnabled(v); });
}

Collider::~Collider() {
    // Covers a collider destroyed while still registered, so the world keeps no pointer to it.
    if (world_) world_->removeCollider(*this);
}

void Collider::setCenter(const glm::vec3& c) {
    if (c == center_) return;
    center_ = c;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (world_) world_->colliderChanged(*this);
}

WorldShape Collider::worldShape() const {
    WorldShape local = localShape();
    // The offset is added while the shape is still in local space, so toWorld converts it together
    // with the rest.
    local.center += center_;
    return physics_detail::toWorld(local, transform(), upright());
}

Bounds Collider::bounds() const {
    return physics_detail::boundsOf(worldShape());
}

glm::vec3 Collider::closestPoint(const glm::vec3& point) const {
    WorldShape s = worldShape();
    // An invalid shape or a non-finite point gives the input back, which is also the answer for a
    // point inside the collider.
    if (!s.valid || !physics_detail::finite(point)) return point;
    return physics_detail::closestPoint(s, point);
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    // A disabled or inactive body counts as none.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

bool Collider::inWorld() const {
    if (!world_) return false;
    auto* r = world_->impl_->record(*this);
    return r && r->valid;
}

bool Collider::isStatic() const {
    if (!world_) return false;
    auto* r = world_->impl_->record(*this);
    // Having no body is not enough: a collider that has been moved is no longer Motion::Static.
    return r && r->valid && !r->body && r->motion == physics_detail::Motion::Static;
}

void Collider::onEnable() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace engine
