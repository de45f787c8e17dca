/*
 * Blinks a circle on the ground and drops a bomb on its centre. Show starts the blinking, sizes
 * the circle, spawns the bomb high above and releases it with the same scale. A callback left with
 * the bomb returns the warning to the pool at the explosion.
 */
#include "city/hazards/Item_AtomBomb_Warning.h"

#include <glm/gtc/quaternion.hpp>

#include "city/hazards/Item_AtomBomb.h"
#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Item_AtomBomb_Warning, "Item_AtomBomb_Warning") {
    type.field("CircleWarning", &Item_AtomBomb_Warning::CircleWarning);
}

void Item_AtomBomb_Warning::onEnable() {
    // A reused warning starts lit, whatever its last blink left it at.
    if (engine::Transform* circle = CircleWarning.get()) circle->gameObject().setActive(true);
}

void Item_AtomBomb_Warning::Show(float scale) {
    startRoutine(BlinkRoutine());
    if (engine::Transform* circle = CircleWarning.get()) circle->setLocalScale(glm::vec3(scale));
    const glm::vec3 here = transform().position();
    // Nose down.
    const glm::quat noseDown = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 180.0f)));
    // The bomb takes x and z from the warning but a fixed height, so the fall lasts equally long
    // wherever the circle lies.
    auto* bomb = Tavrik::PoolUtils::Spawn<Item_AtomBomb>(PoolConstants::AtomBomb,
                                                         glm::vec3(here.x, DropHeight, here.z), noseDown);
    if (!bomb) return;
    bomb->Drop(scale);
    engine::Ref<Item_AtomBomb_Warning> self(this);
    // Added after the spawn because the bomb's onEnable empties this list. The Ref covers a
    // warning that is gone before the bomb lands.
    bomb->ExplosionCallback.push_back([self] {
        if (Item_AtomBomb_Warning* w = self.get()) Tavrik::PoolUtils::Despawn(&w->transform());
    });
}

engine::Routine Item_AtomBomb_Warning::BlinkRoutine() {
    while (true) {
        // Waiting first keeps the circle lit for a full period before it first goes dark.
        co_await engine::WaitSeconds{BlinkSeconds};
        if (engine::Transform* circle = CircleWarning.get()) {
            engine::GameObject& o = circle->gameObject();
            o.setActive(!o.activeSelf());
        }
    }
}
