/*
 * Adds a small yaw to its object's rotation on every update.
 */
#include "frontend/LabTurntable.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

CHOMP_COMPONENT(LabTurntable, "LabTurntable") {
    type.field("DegreesPerSecond", &LabTurntable::DegreesPerSecond);
}

void LabTurntable::onUpdate() {
    const float step = glm::radians(DegreesPerSecond) * engine().time().unscaledDeltaTime();
    // Multiplying on the left turns about the parent's vertical axis, even when the object is
    // tilted.
    trans->setLocalRotation(glm::angleAxis(step, glm::vec3(0.0f, 1.0f, 0.0f)) * trans->localRotation());
}
