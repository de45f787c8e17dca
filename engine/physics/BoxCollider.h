#pragma once
// A box collider: Size (edge lengths before scale) around Center.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);
    ColliderShape shape() const override { return ColliderShape::Box; }

protected:
    WorldShape localShape() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
