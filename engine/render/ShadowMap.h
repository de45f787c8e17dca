#pragma once
// The sun's depth map: an orthographic view along the light that covers what the camera sees up to
// the shadow distance, snapped to whole texels so edges do not crawl when the camera moves.
#include <glm/glm.hpp>

#include "engine/render/GlHandle.h"

namespace engine {

class Camera;

// The part of the world a map covers: a ball the light looks at.
struct ShadowCover {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    // True when the ball other lies wholly inside this one.
    bool holds(const ShadowCover& other) const;
};

class ShadowMap {
public:
    // A 1x1 map that always reads "lit", for frames without shadows.
    ShadowMap();
    void resize(int resolution);
    // Whether a lookup blends the comparisons of the 2x2 texels around it (else takes the nearest).
    void setFiltered(bool filtered);
    int resolution() const { return resolution_; }

    // The light's view-projection for this camera; also remembers the world size of a texel.
    glm::mat4 fit(const Camera& camera, float shadowDistance, const glm::vec3& lightDir);
    // What the camera sees of the ground's height band up to the shadow distance.
    static ShadowCover cover(const Camera& camera, float shadowDistance);
    // The light's view-projection over a cover (fit is this over the camera's own cover).
    glm::mat4 fit(const ShadowCover& cover, const glm::vec3& lightDir);
    float texelWorldSize() const { return texelWorld_; }

    void bindForWriting() const;
    GLuint texture() const { return texture_.get(); }

private:
    GlTexture texture_;
    GlFramebuffer fbo_;
    int resolution_ = 0;
    bool filtered_ = true;
    float texelWorld_ = 0.1f;
};

}  // namespace engine
