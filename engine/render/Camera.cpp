/*
 * Turns a camera's transform and lens fields into matrices, and maps points between the world and
 * screen pixels in both directions. The way to the screen uses the view and projection matrices;
 * the way back builds a ray from the field of view without inverting them, so both must agree on
 * aspect, y direction and handedness. Enabled cameras register with the scene's RenderWorld, which
 * is asked for the main one.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderWorld.h"

namespace engine {

CHOMP_COMPONENT(Camera, "Camera") {
    type.field("FieldOfView", &Camera::fieldOfView)
        .field("Near", &Camera::nearClip)
        .field("Far", &Camera::farClip);
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    return e ? main(e->scene()) : nullptr;
}

Camera* Camera::main(const Scene& scene) {
    RenderWorld* w = scene.findSystem<RenderWorld>();
    return w ? w->mainCamera() : nullptr;
}

void Camera::onEnable() {
    RenderWorld::of(scene()).add(*this);
}

void Camera::onDisable() {
    // Looks the world up without requiring it: when there is none, there is nothing to leave.
    if (RenderWorld* w = scene().findSystem<RenderWorld>()) w->remove(*this);
}

float Camera::aspect() const {
    return Screen::aspect();
}

glm::mat4 Camera::viewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // A quaternion off unit length would distort the axes taken from the matrix.
    glm::mat3 r = glm::mat3_cast(glm::normalize(rotation));
    const glm::vec3 right = r[0], up = r[1], fwd = r[2];
    // Rows: right, up, -forward (GL looks down -z). With +x right and +z forward the world is
    // left-handed, so this matrix mirrors; the renderer winds front faces clockwise to match.
    glm::mat4 v(1.0f);
    for (int i = 0; i < 3; ++i) {
        v[i][0] = right[i];
        v[i][1] = up[i];
        v[i][2] = -fwd[i];
    }
    // Each entry is the position along that row's axis, negated; the forward row is negated
    // already, so its sign comes out positive.
    v[3][0] = -glm::dot(right, position);
    v[3][1] = -glm::dot(up, position);
    v[3][2] = glm::dot(fwd, position);
    return v;
}

glm::mat4 Camera::view() const {
    return viewMatrix(transform().position(), transform().rotation());
}

glm::mat4 Camera::projection() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world) const {
    glm::vec4 viewPos = view() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection() * viewPos;
    float depth = -viewPos.z;
    // The point lies in the camera's own plane, where the divide below would blow up.
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, depth};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // On a 1000 pixel wide screen ndc.x = 0.5 gives 750. y is flipped because pixels count
    // downwards.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height()), depth};
}

glm::vec3 Camera::screenToWorld(const glm::vec2& pixel, float depth) const {
    Ray r = screenPointToRay(pixel);
    // The ray slants away from the view axis, so it must run further than depth: 60 degrees off
    // axis, along is 0.5 and depth 10 takes 20 units.
    float along = glm::dot(r.direction, transform().forward());
    return r.at(along > 1e-6f ? depth / along : depth);
}

Ray Camera::screenPointToRay(const glm::vec2& pixel) const {
    glm::vec2 ndc(pixel.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
                  1.0f - pixel.y / static_cast<float>(Screen::height()) * 2.0f);
    // Half the view's height at distance 1, so 90 degrees gives 1.
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local(ndc.x * t * aspect(), ndc.y * t, 1.0f);
    glm::quat rot = transform().rotation();
    return Ray{transform().position(), glm::normalize(rot * local)};
}

bool Camera::screenToGround(const glm::vec2& pixel, float height, glm::vec3& out) const {
    Ray r = screenPointToRay(pixel);
    if (std::abs(r.direction.y) < 1e-6f) return false;
    // From height 10 with direction.y = -0.5, the plane at 0 is met at t = 20. A negative t puts
    // it behind the camera, and out stays untouched.
    float t = (height - r.origin.y) / r.direction.y;
    if (t < 0.0f) return false;
    out = r.at(t);
    return true;
}

bool Camera::isVisible(const glm::vec3& world) const {
    glm::vec3 s = worldToScreen(world);
    // The depth test also drops points behind the camera, which the perspective divide can still
    // place on screen.
    return s.z > nearClip && s.z < farClip && s.x >= 0 && s.y >= 0 &&
           s.x <= static_cast<float>(Screen::width()) && s.y <= static_cast<float>(Screen::height());
}

}  // namespace engine
