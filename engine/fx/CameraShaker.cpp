/*
 * Sums the running shakes on each late update and lays the total on the object's local position
 * and rotation. A shake samples smooth noise by its own clock and scales it by a fade envelope;
 * finished shakes are dropped. applied_ remembers what was last put on, so that the next frame, or
 * disabling the component, can take off exactly that.
 */
#include "engine/fx/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/fx/ReducedFlashes.h"

namespace engine::fx {

namespace {

// A value in -1..1 fixed for each whole lattice point.
float lattice(int32_t i) {
    uint32_t h = static_cast<uint32_t>(i) * 0x27d4eb2dU;
    h ^= h >> 15;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    // The low 24 bits give 0..16777215; dividing by 8388607.5 makes that 0..2, and taking 1 off
    // gives -1..1.
    return static_cast<float>(h & 0xffffffU) / 8388607.5f - 1.0f;
}

// Smooth 1D value noise: lattice values blended with a smoothstep, so the camera never jumps.
float noise(float x) {
    const float f = std::floor(x);
    const float t = x - f;
    const float s = t * t * (3.0f - 2.0f * t);
    const int32_t i = static_cast<int32_t>(f);
    return lattice(i) + (lattice(i + 1) - lattice(i)) * s;
}

}  // namespace

Shake::Shake(float magnitude, float roughness, float fadeIn, float fadeOut, uint32_t seed)
    : magnitude_(magnitude),
      roughness_(std::max(roughness, 0.0f)),
      fadeIn_(std::max(fadeIn, 0.0f)),
      fadeOut_(std::max(fadeOut, 0.0f)) {
    Random r(seed);
    // Each axis reads its own stretch of the noise; with one shared offset x, y and z would move
    // in step.
    offsets_ = {r.range(0.0f, 1000.0f), r.range(0.0f, 1000.0f), r.range(0.0f, 1000.0f)};
}

void Shake::advance(float seconds) {
    elapsed_ += std::max(seconds, 0.0f);
}

float Shake::envelope() const {
    if (done()) return 0.0f;
    // With both fades at 0.3, 0.15 s gives 0.5 here, and 0.45 s gives 1 - 0.15 / 0.3 = 0.5 below.
    // A zero fade-in never reaches this division.
    if (elapsed_ < fadeIn_) return elapsed_ / fadeIn_;
    if (fadeOut_ <= 0.0f) return 1.0f;
    return std::clamp(1.0f - (elapsed_ - fadeIn_) / fadeOut_, 0.0f, 1.0f);
}

glm::vec3 Shake::amount() const {
    const float x = elapsed_ * roughness_;
    const glm::vec3 n(noise(x + offsets_.x), noise(x + offsets_.y), noise(x + offsets_.z));
    return n * (magnitude_ * envelope());
}

CameraShaker& CameraShaker::on(GameObject& object) {
    if (auto* s = object.getComponent<CameraShaker>()) return *s;
    return object.addComponent<CameraShaker>();
}

void CameraShaker::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    if (ReducedFlashes::on()) return;  // the player asked for a still camera
    // A new seed for each shake keeps overlapping ones from tracing the same path.
    shakes_.emplace_back(magnitude, roughness, fadeIn, fadeOut, nextSeed_++);
}

void CameraShaker::onLateUpdate() {
    // At rest the camera is left alone.
    if (shakes_.empty() && applied_.position == glm::vec3(0.0f) && applied_.rotation == glm::vec3(0.0f))
        return;
    const Time& time = engine().time();
    const float dt = Unscaled ? time.unscaledDeltaTime() : time.deltaTime();
    Offset next;
    for (Shake& s : shakes_) {
        s.advance(dt);
        const glm::vec3 a = s.amount();
        next.position += a * PositionInfluence;
        next.rotation += a * RotationInfluence;
    }
    // A finished shake has already added zero above, so dropping it causes no jump.
    std::erase_if(shakes_, [](const Shake& s) { return s.done(); });
    apply(next);
}

void CameraShaker::onDisable() {
    shakes_.clear();
    apply({});
}

void CameraShaker::apply(const Offset& next) {
    Transform& t = transform();
    // Take off what was put on last frame, then put on this frame's shake.
    const glm::quat undo = glm::inverse(glm::quat(glm::radians(applied_.rotation)));
    t.setLocalPosition(t.localPosition() - applied_.position + next.position);
    // With last frame's shake A on a base B, this is B * A * inverse(A) * N = B * N. It relies on
    // A still being the last factor of the rotation.
    t.setLocalRotation(t.localRotation() * undo * glm::quat(glm::radians(next.rotation)));
    applied_ = next;
}

CHOMP_COMPONENT(CameraShaker, "CameraShaker") {
    type.field("PositionInfluence", &CameraShaker::PositionInfluence)
        .field("RotationInfluence", &CameraShaker::RotationInfluence)
        .field("Unscaled", &CameraShaker::Unscaled);
}

}  // namespace engine::fx
