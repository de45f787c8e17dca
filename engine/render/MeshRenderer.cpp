/*
 * Exposes the mesh fields to scene data, lists the component in the RenderWorld while it is
 * enabled and builds the matrix its primitive is drawn with. The renderer reads that matrix each
 * frame and for the step-start pose it blends from.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

CHOMP_COMPONENT(MeshRenderer, "MeshRenderer") {
    type.field("Mesh", &MeshRenderer::mesh)
        .field("Color", &MeshRenderer::color)
        .field("Emission", &MeshRenderer::emission)
        .field("CastShadows", &MeshRenderer::castShadows)
        .field("Offset", &MeshRenderer::offset)
        .field("Rotation", &MeshRenderer::rotation)
        .field("Size", &MeshRenderer::size)
        .field("Alpha", &MeshRenderer::alpha);
}

glm::mat4 MeshRenderer::meshMatrix() const {
    const glm::mat4& world = transform().localToWorld();
    bool plain =
        offset == glm::vec3(0.0f) && size == glm::vec3(1.0f) && rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (plain) return world;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(rotation);
    // Applied right to left: size, rotation, offset, then the object's transform. A Box of size
    // (8, 20, 8) offset by (0, 10, 0) has its bottom at -10 + 10 = 0, on the object's origin.
    return world * glm::scale(local, size);
}

void MeshRenderer::onEnable() {
    // A pooled object comes back as a new one: no pose to blend from, not known to stand still.
    stepStartStep_ = 0;
    // Zero means no version seen yet, so the renderer's first look does not count as a move that
    // would make this a mover.
    seenVersion_ = 0;
    mover_ = false;
    RenderWorld::of(scene()).add(*this);
}

void MeshRenderer::onDisable() {
    if (RenderWorld* w = scene().findSystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
