#pragma once
// Base of the collider components (box, sphere, capsule, character controller). A collider follows
// its object's transform, scale included. Without a Rigidbody on the same object it is static: it
// never reports contacts with other static colliders, but it may still be moved (it then counts as
// kinematic from its first move on). A trigger reports trigger begin/end and pushes nothing.
//
// Contacts reach every component of both objects through the Component hooks, once per begin and
// once per end, after the physics step. An end is also delivered when a side is disabled,
// deactivated or destroyed while touching (the destroyed object's own components are left out).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // Which primitive the subclass is (fixed for its life).
    virtual ColliderShape shape() const = 0;
    // The shape where it stands now (computed from the transform, not from the last physics step).
    // valid is false for a bad size or a non-finite transform.
    WorldShape worldShape() const;
    Bounds bounds() const;
    // The point of the collider nearest to point; the point itself when it is inside.
    glm::vec3 closestPoint(const glm::vec3& point) const;
    // The rigid body this collider belongs to (on the same object), or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // Whether the physics world holds it (enabled, active, with a valid size and transform).
    bool inWorld() const;
    // In the world, without a rigid body, and never moved: part of the level's fixed geometry.
    bool isStatic() const;

    void onEnable() override;
    void onDisable() override;

protected:
    // Shape parameters in the object's local space (before scale), for the subclasses.
    virtual WorldShape localShape() const = 0;
    // True for shapes that stay upright whatever the object's rotation (character controllers).
    virtual bool upright() const { return false; }
    // Subclasses call this when a size changes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.0f};
    bool trigger_ = false;
    PhysicsWorld* world_ = nullptr;  // set while registered; the world clears it when it dies first
    int slot_ = -1;
    bool moving_ = false;  // has moved since it first joined a world (pooled objects keep it)
};

}  // namespace engine
