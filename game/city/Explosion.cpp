#include "city/Explosion.h"

#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace {
engine::Routine ReturnToPool(engine::Ref<engine::Transform> self, float time) {
    co_await engine::WaitSeconds{time};
    if (engine::Transform* t = self.get()) Tavrik::PoolUtils::Despawn(t);
}
}  // namespace

CHOMP_COMPONENT(Explosion, "Explosion") {
    type.field("TimeDestroy", &Explosion::TimeDestroy);
}

// The routine belongs to this component, so disabling the object stops it.
void Explosion::onEnable() {
    startRoutine("Explosion", ReturnToPool(&transform(), TimeDestroy));
}
