#pragma once
// A rigid body: the colliders on the same object (trigger colliders excepted) become its shape.
// Dynamic bodies are moved by the physics step and write their pose back to the transform after
// each step; kinematic bodies follow the transform and push dynamic ones. A body may be added,
// removed or switched between kinematic and dynamic at any time. Its mass and inertia also count the
// object's disabled colliders, so a body whose colliders are all off still spins sensibly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    // Forces (Force, Acceleration) act over the next physics step; impulses (Impulse,
    // VelocityChange) change the velocity at once. Kinematic bodies ignore them.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addImpulse(const glm::vec3& impulse) { addForce(impulse, ForceMode::Impulse); }
    void addTorqueImpulse(const glm::vec3& impulse) { addTorque(impulse, ForceMode::Impulse); }

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const glm::vec3& w);
    bool isSleeping() const;
    void wakeUp();

    // The pose between the last two physics steps at the current frame's point, for drawing.
    glm::vec3 interpolatedPosition() const;
    glm::quat interpolatedRotation() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
