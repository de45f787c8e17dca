/*
 * Exposes Radius and Height to content and turns them into the capsule that the Collider base
 * places in the world. A real change of either goes through shapeChanged(), which tells the
 * physics world while the collider is registered.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/detail/ShapeMath.h"

namespace engine {

CHOMP_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    type.inherit<Collider>()
        .property<float>(
            "Radius", [](const CapsuleCollider& c) { return c.radius(); },
            [](CapsuleCollider& c, const float& v) { c.setRadius(v); })
        .property<float>(
            "Height", [](const CapsuleCollider& c) { return c.height(); },
            [](CapsuleCollider& c, const float& v) { c.setHeight(v); });
}

void CapsuleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

WorldShape CapsuleCollider::localShape() const {
    // Height includes the caps: the defaults, radius 0.5 and height 2, leave 1 unit between the
    // cap centres before scale.
    return physics_detail::capsuleShape(radius_, height_);
}

}  // namespace engine
