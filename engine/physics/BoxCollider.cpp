#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

CHOMP_COMPONENT(BoxCollider, "BoxCollider") {
    type.inherit<Collider>().property<glm::vec3>(
        "Size", [](const BoxCollider& c) { return c.size(); },
        [](BoxCollider& c, const glm::vec3& v) { c.setSize(v); });
}

void BoxCollider::setSize(const glm::vec3& size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

WorldShape BoxCollider::localShape() const {
    WorldShape s;
    s.kind = ColliderShape::Box;
    s.halfExtents = size_ * 0.5f;
    // Zero or negative sizes (and NaN, which fails every comparison) make the collider unusable.
    s.valid =
        size_.x > 0 && size_.y > 0 && size_.z > 0 && size_.x < 1e30f && size_.y < 1e30f && size_.z < 1e30f;
    return s;
}

}  // namespace engine
