#pragma once
// Exact geometry on collider shapes (no Bullet): world placement, closest points, ray hits and
// bounds. Queries use these so that answers are exact rather than within a collision margin.
#include <optional>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Transform;
}

namespace engine::physics_detail {

bool finite(const glm::vec3& v);
bool finite(const glm::quat& q);

// An upright capsule of this radius and total height, in local space; invalid unless both are
// positive and finite-sized.
WorldShape capsuleShape(float radius, float height);

// local: the shape in the object's space before scale. For capsules local.halfExtents.y carries half
// the total height. upright: ignore the object's rotation (character controllers).
WorldShape toWorld(const WorldShape& local, const Transform& t, bool upright);

glm::vec3 closestPoint(const WorldShape& s, const glm::vec3& p);
inline float distanceTo(const WorldShape& s, const glm::vec3& p) {
    glm::vec3 d = closestPoint(s, p) - p;
    return glm::sqrt(glm::dot(d, d));
}
Bounds boundsOf(const WorldShape& s);
// Volume, for the centre of mass of a body with several colliders.
float volumeOf(const WorldShape& s);

struct RayResult {
    float distance;
    glm::vec3 normal;
};
// dir must be unit length. Rays that start inside the shape do not hit it.
std::optional<RayResult> rayHit(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                float maxDistance);

// The capsule segment's end points.
inline void capsuleEnds(const WorldShape& s, glm::vec3& a, glm::vec3& b) {
    glm::vec3 ax = s.axis() * s.halfSegment;
    a = s.center - ax;
    b = s.center + ax;
}

}  // namespace engine::physics_detail
