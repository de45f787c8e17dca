#pragma once
// The shapes every look is built from. Each fits the unit cube centred on the origin (the capsule
// is 1 wide and 2 tall): size them with the transform or MeshRenderer's Size.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {

enum class PrimitiveMesh { Box, Cylinder, Cone, Sphere, Capsule, Plane, Pyramid, Wedge };
inline constexpr int kPrimitiveMeshCount = 8;

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles wound counter-clockwise seen from outside (right-handed), normals outward.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    float boundingRadius = 0.0f;  // about the origin
};

// Round shapes come in two levels of detail; the renderer draws small or distant ones coarse.
enum class MeshDetail { High, Low };
MeshData buildPrimitive(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::High);
bool hasLowDetail(PrimitiveMesh mesh);
const char* primitiveName(PrimitiveMesh mesh);

}  // namespace engine
