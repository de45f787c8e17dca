#pragma once
// A primitive on the GPU: its vertex array with positions and normals, and the per-instance
// attributes (model matrix, colour, emission) pointed into a shared instance buffer per draw.
#include <cstddef>

#include "engine/render/GlHandle.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// One instance as the mesh shaders read it.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);

    // Binds the vertex array with its instance attributes starting at byteOffset in buffer.
    void bind(GLuint instanceBuffer, size_t byteOffset) const;
    void drawInstanced(int instances) const;
    int indexCount() const { return indexCount_; }
    float boundingRadius() const { return radius_; }

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    int indexCount_ = 0;
    float radius_ = 0.0f;
};

}  // namespace engine
