#pragma once
// Collide and slide for an upright capsule against the solid colliders of a Bullet world: rise by the
// step height, slide sideways (walls stop, walkable slopes are climbed), settle down onto the ground.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace engine::physics_detail {

class CharacterMotor {
public:
    struct Params {
        int owner = 0;        // objects with this owner key are ignored (the mover's own colliders)
        uint32_t mask = ~0u;  // layers it collides with
        float stepOffset = 0.3f;
        float slopeLimit = 45.0f;  // degrees
        float skin = 0.02f;
        bool wasGrounded = false;
    };
    struct Result {
        glm::vec3 center{0.0f};
        CollisionFlags flags = CollisionNone;
        bool grounded = false;
    };

    CharacterMotor(btCollisionWorld& world, btConvexShape& shape, const Params& params)
        : world_(world), shape_(shape), p_(params) {}

    Result move(const glm::vec3& center, const glm::vec3& displacement);
    // Pushes the capsule out of whatever it overlaps (something moved into it).
    glm::vec3 recover(glm::vec3 center);

private:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
    };
    Hit sweep(const glm::vec3& from, const glm::vec3& to);

    btCollisionWorld& world_;
    btConvexShape& shape_;
    Params p_;
};

}  // namespace engine::physics_detail
