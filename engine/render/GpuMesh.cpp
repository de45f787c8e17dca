/*
 * Uploads a mesh to GL buffers and draws many instances of it in one call. The constructor records
 * in the vertex array what stays fixed: positions, normals, the index buffer and which attributes
 * advance per instance. The instance pointers come from bind, which must run before drawInstanced,
 * as that draws from whatever vertex array is bound.
 */
#include "engine/render/GpuMesh.h"

namespace engine {

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(makeVertexArray()),
      vertices_(makeBuffer()),
      indices_(makeBuffer()),
      indexCount_(static_cast<int>(data.indices.size())),
      radius_(data.boundingRadius) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // This binding is stored in the vertex array, so it has to happen while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Locations 2 to 5 take the model matrix, 6 the colour, 7 the emission; divisor 1 advances
    // them once per instance.
    for (GLuint loc = 2; loc <= 7; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::bind(GLuint instanceBuffer, size_t byteOffset) const {
    glBindVertexArray(vao_.get());
    // Each pointer call below captures the buffer bound here, so this comes first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    // A matrix fills four locations, one column each: col 2 goes to location 4, 32 bytes into
    // model.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, model) +
                                                            col * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, emission)));
}

void GpuMesh::drawInstanced(int instances) const {
    // The null pointer means offset 0 in the bound index buffer; the index type must match the
    // uint16_t upload.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, instances);
}

}  // namespace engine
