// The primitives every look is built from: sizes, normals and winding (a flipped triangle would be
// culled away and show as a hole).
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

TEST(PrimitiveMesh, EveryShapeFitsItsBoxWithOutwardUnitNormalsAndConsistentWinding) {
    // The cast relies on the enumerators running from 0 without gaps up to the count.
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        auto kind = static_cast<PrimitiveMesh>(i);
        SCOPED_TRACE(primitiveName(kind));
        MeshData m = buildPrimitive(kind);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The capsule is 2 units high where the other solids are 1, so a scale of 1 gives it twice
        // their height.
        const float halfHeight = kind == PrimitiveMesh::Capsule ? 1.0f : 0.5f;
        // The bounds start inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        float radius = 0.0f;
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            radius = std::max(radius, glm::length(v.position));
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
        EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
        EXPECT_NEAR(hi.y, kind == PrimitiveMesh::Plane ? 0.0f : halfHeight, 1e-4f);
        EXPECT_NEAR(lo.z, -0.5f, 1e-4f);
        // The radius is measured from the mesh origin to the farthest vertex; a corner at (0.5,
        // 0.5, 0.5) would give about 0.866. Too small a value could cull a mesh that is still in
        // view.
        EXPECT_NEAR(m.boundingRadius, radius, 1e-5f);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            ASSERT_LT(m.indices[t + 2], m.vertices.size());
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            // The cross product follows the index order, so its direction shows the winding and
            // its length is twice the triangle's area. Comparing it with the sum of the three
            // vertex normals catches a triangle whose winding and shading disagree.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
                << "triangle " << t / 3 << " wound inward";
            // Every shape is convex about its centre: faces look away from it (the plane lies on it).
            if (kind != PrimitiveMesh::Plane) {
                // This check does not depend on the stored normals, so it also catches a face
                // whose normals and winding are both flipped.
                glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
                EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces the centre";
            }
        }
    }
}

TEST(PrimitiveMesh, NamesMatchContent) {
    EXPECT_STREQ(primitiveName(PrimitiveMesh::Capsule), "Capsule");
    EXPECT_STREQ(primitiveName(PrimitiveMesh::Wedge), "Wedge");
    // A new primitive needs a name entry as well as a higher count, or this comparison fails.
    EXPECT_EQ(EnumNames<PrimitiveMesh>::entries().size(), static_cast<size_t>(kPrimitiveMeshCount));
}
