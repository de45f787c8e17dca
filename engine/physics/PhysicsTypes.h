#pragma once
// Plain value types of the physics layer. Nothing here (or in any public physics header) names a
// Bullet type: game code sees colliders, bodies and these records only.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;

enum class ColliderShape { Box, Sphere, Capsule };

// A collider as it stands in the world: scale applied, centre offset resolved.
struct WorldShape {
    ColliderShape kind = ColliderShape::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float halfSegment = 0.0f;     // capsule: half the distance between the two cap centres
    bool valid = true;            // false for zero, negative or non-finite sizes or positions

    glm::vec3 axis() const { return rotation * glm::vec3(0, 1, 0); }  // capsule axis
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

struct RaycastHit {
    Collider* collider = nullptr;  // valid for this frame; keep a Ref to hold on to it
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// How a force is applied (the usual four modes of game physics).
enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // at once, newton-seconds
    VelocityChange,  // at once, ignoring mass
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// What a character controller's last move ran into.
enum CollisionFlags : uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

}  // namespace engine
