#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"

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
    WorldShape s;
    s.kind = ColliderShape::Capsule;
    s.radius = radius_;
    s.halfExtents = glm::vec3(radius_, height_ * 0.5f, radius_);  // y: half the total height
    s.valid = radius_ > 0 && height_ > 0 && radius_ < 1e30f && height_ < 1e30f;
    return s;
}

}  // namespace engine
