/*
 * Advances the registered particle systems once per frame and appends their billboards to the list
 * it is given. The constructor signs the world up with the scene's RenderWorld as a billboard
 * source, and scene unload signs it off again, at most once.
 */
#include "engine/particles/ParticleWorld.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ParticleWorld::ParticleWorld(Scene& scene) : scene_(scene) {
    RenderWorld::of(scene).add(*this);
    registered_ = true;
}

void ParticleWorld::remove(ParticleSystem& p) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i] == &p) {
            // The last entry fills the gap, so nothing shifts but the order changes: removing A
            // from [A, B, C] leaves [C, B].
            systems_[i] = systems_.back();
            systems_.pop_back();
            return;
        }
}

size_t ParticleWorld::particleCount() const {
    size_t n = 0;
    for (ParticleSystem* p : systems_) n += p->particleCount();
    return n;
}

void ParticleWorld::onFrame(FramePhase phase) {
    if (phase != FramePhase::AfterLateUpdate) return;
    const Time& t = scene_.engine().time();
    // Simulating touches no other component, so the list cannot change under the loop.
    for (ParticleSystem* p : systems_) p->simulate(p->unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleWorld::onSceneUnload() {
    if (!registered_) return;
    if (RenderWorld* w = scene_.findSystem<RenderWorld>()) w->remove(*this);
    registered_ = false;
}

void ParticleWorld::collectBillboards(std::vector<Billboard>& out) {
    for (ParticleSystem* p : systems_) p->collectBillboards(out);
}

}  // namespace engine
