#pragma once
// The six planes of a view-projection, for culling bounding spheres.
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere is wholly outside one plane.
    bool intersectsSphere(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz inward normal, w distance
};

}  // namespace engine
