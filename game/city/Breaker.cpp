/*
 * Throws a pooled set of rigid pieces into the air and hands the whole set back to the pool.
 * Enabling gathers the pieces at the origin and freezes them, and Action turns, releases and
 * pushes them, so each reuse starts from the same place.
 */
#include "city/Breaker.h"

#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

CHOMP_COMPONENT(Breaker, "Breaker") {
    type.field("Power", &Breaker::Power).field("BreakList", &Breaker::BreakList);
}

void Breaker::onEnable() {
    for (auto& ref : BreakList) {
        engine::Rigidbody* piece = ref.get();
        if (!piece) continue;
        // Held still until launched, so a reused breaker does not fall apart before Action.
        piece->setKinematic(true);
        piece->setVelocity(glm::vec3(0.0f));
        piece->setAngularVelocity(glm::vec3(0.0f));
        piece->transform().setLocalPosition(glm::vec3(0.0f));
    }
}

void Breaker::Action() {
    engine::Random& random = engine().random();
    engine::Transform& self = transform();
    for (auto& ref : BreakList) {
        engine::Rigidbody* piece = ref.get();
        if (!piece) continue;
        // One draw per statement: the order of a call's arguments differs between compilers.
        const int z = random.range(0, 360);
        const int y = random.range(0, 360);
        const glm::vec3 euler(static_cast<float>(random.range(0, 360)), static_cast<float>(y),
                              static_cast<float>(z));
        piece->transform().setRotation(engine::eulerDegreesToQuat(euler));
        piece->setKinematic(false);
        // The heading's own height is replaced by 1, so pieces rise even from a level breaker:
        // forward (0, 0, 1) with Power 480 gives (0, 480, 480). The piece is made non-kinematic
        // first, since a kinematic body ignores forces.
        glm::vec3 forward = self.forward();
        _force = {forward.x, 1.0f, forward.z};
        piece->addForce(_force * Power, engine::ForceMode::Force);
    }
    Tavrik::PoolUtils::Despawn(&self, LifeTime);
}
