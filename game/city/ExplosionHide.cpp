/*
 * Switches an effect object off TimeHide seconds after it is enabled; the wait holds a weak
 * reference, so an object that is gone by then is skipped.
 */
#include "city/ExplosionHide.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace {
engine::Routine Hide(engine::Ref<engine::GameObject> self, float time) {
    co_await engine::WaitSeconds{time};
    if (engine::GameObject* o = self.get()) o->setActive(false);
}
}  // namespace

CHOMP_COMPONENT(ExplosionHide, "ExplosionHide") {
    type.field("TimeHide", &ExplosionHide::TimeHide);
}

void ExplosionHide::onEnable() {
    startRoutine("ExplosionHide", Hide(&gameObject(), TimeHide));
}
