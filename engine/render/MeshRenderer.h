#pragma once
// Draws one primitive at its object's transform, in a flat material colour with optional emission
// and transparency. Looks are compositions: child objects of a template, each with its own
// MeshRenderer. Every renderer of one primitive is drawn in a few instanced draw calls.
//
//   {"type": "MeshRenderer", "Mesh": "Box", "Color": "#f2c14e", "Size": [8, 20, 8], "Offset": [0, 10, 0]}
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    glm::vec4 color{1.0f};     // sRGB
    float alpha = 1.0f;        // times color's alpha; below 1 it draws transparent (sorted, no depth write)
    glm::vec4 emission{0.0f};  // sRGB glow added after lighting (rgb; alpha unused)
    bool castShadows = true;   // planes (ground, roads, decals) never cast; they only receive
    // The primitive's own placement inside the object, so a simple look needs no child object.
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};

    void setColor(const glm::vec4& c) { color = c; }
    void setAlpha(float a) { alpha = a; }
    float opacity() const { return color.a * alpha; }
    bool transparent() const { return opacity() < 0.999f; }
    // World matrix of the primitive (the transform with offset, rotation and size applied).
    glm::mat4 meshMatrix() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;
    friend class Renderer;
    int slot_ = -1;  // index in the scene's RenderWorld while registered
    // Kept by the renderer between frames. The pose at the start of the latest simulation step
    // (drawing blends from it to the current one), and whether this renderer stands still: one
    // that has not moved for a while casts into the kept map of the still city, one that moves
    // after that counts as a mover from then on.
    glm::mat4 stepStart_{1.0f};
    uint64_t stepStartVersion_ = 0;
    uint64_t stepStartStep_ = 0;
    uint64_t seenVersion_ = 0;
    uint64_t stillSince_ = 0;
    bool mover_ = false;
};

}  // namespace engine
