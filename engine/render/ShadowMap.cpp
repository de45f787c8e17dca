/*
 * Fits an orthographic light view around what the camera sees, and owns the depth texture and
 * framebuffer that view is drawn into. The camera's frustum is clipped to a height band and
 * wrapped in a ball; the ball and a light direction then give a matrix snapped to whole texels.
 * Matrix and texel size depend on the resolution, so resize has to come before fit. bindForWriting
 * then directs the casters' draw calls into the map.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// What can receive a shadow lies in this height band; the camera's frustum is clipped to it, which
// for a camera looking down at a city is most of the saving.
constexpr float kLowest = -2.0f;
constexpr float kHighest = 60.0f;
// Casters between the light and the covered area, outside the view, still cast.
constexpr float kCasterMargin = 80.0f;

}  // namespace

// resolution_ starts at 0, so this call does not return early, and texture and framebuffer exist
// from construction on. Needs a current GL context.
ShadowMap::ShadowMap() {
    resize(1);
}

// A new size means new storage with undefined contents: except at size 1, draw the map before
// looking it up, and fit again. Framebuffer 0 is left bound.
void ShadowMap::resize(int resolution) {
    if (resolution == resolution_) return;
    resolution_ = resolution;
    texture_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    const GLint filter = filtered_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    fbo_ = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.get(), 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (resolution == 1) {
        // The "always lit" map: depth 1 everywhere.
        glViewport(0, 0, 1, 1);
        // glClear obeys the depth mask; with the mask left off by an earlier pass the texel would
        // stay undefined.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ShadowMap::setFiltered(bool filtered) {
    if (filtered == filtered_) return;
    filtered_ = filtered;
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ShadowCover::holds(const ShadowCover& other) const {
    // A ball of radius 50 holds one of radius 40 whose centre is at most 10 away.
    return glm::length(other.centre - centre) + other.radius <= radius;
}

glm::mat4 ShadowMap::fit(const Camera& camera, float shadowDistance, const glm::vec3& lightDir) {
    return fit(cover(camera, shadowDistance), lightDir);
}

ShadowCover ShadowMap::cover(const Camera& camera, float shadowDistance) {
    // At least one unit past the near plane, so a tiny shadow distance cannot give an empty or
    // inverted projection.
    float farD = std::max(camera.nearClip + 1.0f, std::min(camera.farClip, shadowDistance));
    glm::mat4 proj =
        glm::perspective(glm::radians(camera.fieldOfView), camera.aspect(), camera.nearClip, farD);
    glm::mat4 inv = glm::inverse(proj * camera.view());
    auto corner = [&](float x, float y, float z) {
        glm::vec4 p = inv * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    std::vector<glm::vec3> pts;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec3 a = corner(x, y, -1.0f), b = corner(x, y, 1.0f);
            // Clip the frustum edge to the height band.
            float t0 = 0.0f, t1 = 1.0f;
            float dy = b.y - a.y;
            if (std::abs(dy) < 1e-5f) {
                if (a.y < kLowest || a.y > kHighest) continue;
            } else {
                // An edge falling from height 80 to -20 has dy = -100, ta = 0.82 and tb = 0.2, so
                // the part from 0.2 to 0.82 stays.
                float ta = (kLowest - a.y) / dy, tb = (kHighest - a.y) / dy;
                t0 = std::max(t0, std::min(ta, tb));
                t1 = std::min(t1, std::max(ta, tb));
                if (t0 > t1) continue;
            }
            pts.push_back(a + (b - a) * t0);
            pts.push_back(a + (b - a) * t1);
        }
    // No edge crosses the band: the whole frustum is taken, which also keeps the division by the
    // point count below valid.
    if (pts.empty())
        for (float z : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f}) pts.push_back(corner(x, y, z));
    glm::vec3 centre(0.0f);
    for (auto& p : pts) centre += p;
    centre /= static_cast<float>(pts.size());
    float radius = 1.0f;
    for (auto& p : pts) radius = std::max(radius, glm::length(p - centre));
    radius = std::ceil(radius);  // whole metres: the texel size changes less often
    return {centre, radius};
}

glm::mat4 ShadowMap::fit(const ShadowCover& cover, const glm::vec3& lightDir) {
    const glm::vec3 centre = cover.centre;
    const float radius = cover.radius;
    // lookAt breaks down when up is parallel to the view direction, as with a sun straight
    // overhead.
    glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    float back = radius + kCasterMargin;
    glm::mat4 view = glm::lookAt(centre - lightDir * back, centre, up);
    glm::mat4 ortho = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
    // Snap the world origin to a texel corner, so the whole grid stays put while the camera moves.
    glm::vec4 o = ortho * view * glm::vec4(0, 0, 0, 1);
    float half = static_cast<float>(resolution_) * 0.5f;
    // Clip space is 2 wide, so half is texels per unit. At 1024 texels an origin at 100.3 texels
    // moves by -0.3 / 512.
    glm::vec2 shift = (glm::round(glm::vec2(o) * half) - glm::vec2(o) * half) / half;
    ortho[3][0] += shift.x;
    ortho[3][1] += shift.y;
    texelWorld_ = 2.0f * radius / static_cast<float>(resolution_);
    return ortho * view;
}

// Does not clear, and leaves the viewport at the map's size; the caller sets it again for its next
// target.
void ShadowMap::bindForWriting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
    glViewport(0, 0, resolution_, resolution_);
}

}  // namespace engine
