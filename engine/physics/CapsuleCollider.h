#pragma once
// A capsule collider along the object's Y axis: Radius and total Height (caps included) around
// Center. The radius scales with the larger of the x and z scales, the height with the y scale; a
// height below twice the radius makes a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    ColliderShape shape() const override { return ColliderShape::Capsule; }

protected:
    WorldShape localShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
