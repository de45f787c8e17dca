#pragma once
// A sphere collider: Radius around Center; scaled by the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override { return ColliderShape::Sphere; }

protected:
    WorldShape localShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
