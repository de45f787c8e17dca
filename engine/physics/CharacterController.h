#pragma once
// A walking collider: an upright capsule (Radius, Height, Center) moved by move(displacement), which
// slides along static and kinematic colliders, climbs steps up to StepOffset and slopes up to
// SlopeLimit degrees, and reports whether it stands on the ground. It does not push rigid bodies and
// is not moved by the physics step; it is solid to bodies and raises the triggers it touches (its
// own object's triggers touch what it touches). Rotation of the object does not tilt it.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float s) { stepOffset_ = s; }
    float slopeLimit() const { return slopeLimit_; }  // degrees
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // Gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = w; }

    ColliderShape shape() const override { return ColliderShape::Capsule; }

    // Moves by displacement now (collide and slide), and moves the object's transform with it.
    // Returns what it ran into. Does nothing while disabled or inactive.
    CollisionFlags move(const glm::vec3& displacement);
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The displacement of the last move divided by that frame's time; zero while paused and once a
    // frame has passed without a move.
    glm::vec3 velocity() const;

    void onDisable() override;

protected:
    WorldShape localShape() const override;
    bool upright() const override { return true; }

private:
    friend class PhysicsWorld;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionNone;
    glm::vec3 velocity_{0.0f};
    uint64_t velocityFrame_ = 0;
};

}  // namespace engine
