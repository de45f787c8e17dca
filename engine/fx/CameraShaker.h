#pragma once
// A camera shake: each shake rises over its fade-in, falls away over its fade-out, and moves and
// turns its object by smooth noise whose amplitude is the shake's magnitude and whose speed is its
// roughness (noise cycles per second). Shakes add up; the shaker moves its object by the offset
// alone, taking off last frame's before putting on this frame's, so whatever else drives the
// camera keeps working under it.
//
// Content: {"type": "CameraShaker", "PositionInfluence": [0.15, 0.15, 0.15], "RotationInfluence": [1, 1, 1]}
//   CameraShaker::on(camera).shakeOnce(1, 5, 0.3f, 0.3f);
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine::fx {

// One shake's envelope and noise, free of any object so it can be stepped by hand.
class Shake {
public:
    Shake(float magnitude, float roughness, float fadeIn, float fadeOut, uint32_t seed);

    void advance(float seconds);
    // 0..1: rising over the fade-in, 1 between, falling over the fade-out.
    float envelope() const;
    // Noise in -1..1 on each axis, times the magnitude and the envelope.
    glm::vec3 amount() const;
    bool done() const { return elapsed_ >= fadeIn_ + fadeOut_; }

private:
    float magnitude_, roughness_, fadeIn_, fadeOut_;
    float elapsed_ = 0.0f;
    glm::vec3 offsets_;
};

class CameraShaker : public Component {
public:
    // World units and degrees per unit of shake on each axis (rotation in x pitch, y yaw, z roll).
    glm::vec3 PositionInfluence{0.15f, 0.15f, 0.15f};
    glm::vec3 RotationInfluence{1.0f, 1.0f, 1.0f};
    // Shakes run on real time by default: a shake goes on behind a paused popup.
    bool Unscaled = true;

    // The object's shaker, added on first use.
    static CameraShaker& on(GameObject& object);

    void shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
    size_t shakeCount() const { return shakes_.size(); }
    glm::vec3 positionOffset() const { return applied_.position; }
    glm::vec3 rotationOffset() const { return applied_.rotation; }

    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Offset {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
    };
    void apply(const Offset& next);

    std::vector<Shake> shakes_;
    Offset applied_;
    uint32_t nextSeed_ = 1;
};

}  // namespace engine::fx
