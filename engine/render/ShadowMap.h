#pragma once
// The sun's depth map: an orthographic view along the light that covers what the camera sees up to
// the shadow distance, snapped to whole texels so edges do not crawl when the camera moves.
#include <glm/glm.hpp>

#include "engine/render/GlHandle.h"

namespace engine {

class Camera;

class ShadowMap {
public:
    // A 1x1 map that always reads "lit", for frames without shadows.
    ShadowMap();
    void resize(int resolution);
    int resolution() const { return resolution_; }

    // The light's view-projection for this camera; also remembers the world size of a texel.
    glm::mat4 fit(const Camera& camera, float shadowDistance, const glm::vec3& lightDir);
    float texelWorldSize() const { return texelWorld_; }

    void bindForWriting() const;
    GLuint texture() const { return texture_.get(); }

private:
    GlTexture texture_;
    GlFramebuffer fbo_;
    int resolution_ = 0;
    float texelWorld_ = 0.1f;
};

}  // namespace engine
