#pragma once
// A perspective camera looking along its object's forward (+z), up its up (+y); +x is screen right.
// The main camera is the enabled one tagged "MainCamera", else the first enabled one.
//
// Screen positions are drawable pixels from the top-left corner (engine::Screen, Input's pointers).
// The world is left-handed (+x right, +y up, +z forward), so view() mirrors: a triangle wound
// counter-clockwise in the world shows clockwise on screen. Cull with glFrontFace(GL_CW), or not at all.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Scene;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 at(float t) const { return origin + direction * t; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    static Camera* main();  // of the running engine's scene; null when there is none
    static Camera* main(const Scene& scene);

    float aspect() const;  // of the screen
    glm::mat4 view() const;
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    // x, y in pixels; z the distance in front of the camera (negative: behind it).
    glm::vec3 worldToScreen(const glm::vec3& world) const;
    // The point at depth (distance along the view axis) under a pixel.
    glm::vec3 screenToWorld(const glm::vec2& pixel, float depth) const;
    Ray screenPointToRay(const glm::vec2& pixel) const;
    // Where the ray through a pixel meets the horizontal plane y = height; false when it never does.
    bool screenToGround(const glm::vec2& pixel, float height, glm::vec3& out) const;
    // Within the view and in front of the camera.
    bool isVisible(const glm::vec3& world) const;

    // The view matrix of a camera at position with rotation (this engine's +z forward, +x right).
    static glm::mat4 viewMatrix(const glm::vec3& position, const glm::quat& rotation);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
