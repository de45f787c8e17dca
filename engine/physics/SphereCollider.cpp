/*
 * Supplies a sphere as the collider's local shape and reports radius changes to the base class.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

CHOMP_COMPONENT(SphereCollider, "SphereCollider") {
    type.inherit<Collider>().property<float>(
        "Radius", [](const SphereCollider& c) { return c.radius(); },
        [](SphereCollider& c, const float& v) { c.setRadius(v); });
}

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

WorldShape SphereCollider::localShape() const {
    WorldShape s;
    s.kind = ColliderShape::Sphere;
    s.radius = radius_;
    // Zero, negative, NaN and huge radii make the shape invalid, and world queries skip invalid
    // shapes.
    s.valid = radius_ > 0 && radius_ < 1e30f;
    return s;
}

}  // namespace engine
