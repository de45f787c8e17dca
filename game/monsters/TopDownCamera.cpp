/*
 * Moves the rig each frame toward a point derived from the target. The offset is measured on start
 * and in SetTarget, so the rig must already stand where it should be relative to the target when
 * either runs.
 */
#include "monsters/TopDownCamera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

CHOMP_COMPONENT(TopDownCamera, "TopDownCamera") {
    type.field("Target", &TopDownCamera::Target)
        .field("Cam", &TopDownCamera::Cam)
        .field("Mask", &TopDownCamera::Mask)
        .field("SeeForward", &TopDownCamera::SeeForward)
        .field("RotationSpeed", &TopDownCamera::RotationSpeed)
        .field("Smoothing", &TopDownCamera::Smoothing)
        .field("ScaleWithTarget", &TopDownCamera::ScaleWithTarget);
}

float TopDownCamera::targetSize() const {
    const engine::Transform* target = Target.get();
    if (!ScaleWithTarget || !target) return 1.0f;
    // measureOffset divides by this value, so a target scaled to almost nothing counts as size 1.
    const float size = target->localScale().x;
    return size > 0.01f ? size : 1.0f;
}

// Stored per unit of size: 12 above a target of size 2 is kept as 6, and at size 5 the rig aims 30
// above it.
void TopDownCamera::measureOffset() {
    if (Target) _offset = (transform().position() - Target->position()) / targetSize();
}

void TopDownCamera::onStart() {
    // A rig first activated by SetTarget measures its offset again here, after it was lined up.
    measureOffset();
}

void TopDownCamera::onUpdate() {
    engine::Transform* target = Target.get();
    if (!target) return;
    engine::Transform& rig = transform();

    const engine::Input& input = engine::Input::get();
    if (input.key(engine::Key::E))
        rig.setRotation(glm::angleAxis(glm::radians(RotationSpeed), glm::vec3(0, 1, 0)) * rig.rotation());
    if (input.key(engine::Key::Q))
        rig.setRotation(glm::angleAxis(glm::radians(-RotationSpeed), glm::vec3(0, 1, 0)) * rig.rotation());

    const glm::vec3 aim = target->position() + (_offset + target->forward() * SeeForward) * targetSize();
    // The share of the remaining way covered this frame: 5 per second over 0.02 s gives 0.1. A 0.3
    // s frame would give 1.5 and overshoot the aim without the clamp.
    const float k = std::clamp(Smoothing * engine::Engine::current().time().deltaTime(), 0.0f, 1.0f);
    const glm::vec3 current = rig.position();
    rig.setPosition(current + (aim - current) * k);
}

void TopDownCamera::SetTarget(engine::Transform& t) {
    Target = &t;
    measureOffset();
}
