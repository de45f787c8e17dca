#pragma once
// The scene's particle systems: simulated once per frame after all movement (FramePhase::
// AfterLateUpdate) and handed to the renderer as billboards.
#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Billboard.h"

namespace engine {

class ParticleSystem;

class ParticleWorld : public SceneSystem, public BillboardSource {
public:
    explicit ParticleWorld(Scene& scene);
    static ParticleWorld& of(Scene& scene) { return scene.system<ParticleWorld>(); }

    void add(ParticleSystem& p) { systems_.push_back(&p); }
    void remove(ParticleSystem& p);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    // A seed for each new system: effects replay the same way in a seeded run.
    uint64_t nextSeed() { return ++seeds_ * 0x9e3779b97f4a7c15ULL; }
    size_t particleCount() const;

    void onFrame(FramePhase phase) override;
    void onSceneUnload() override;
    void collectBillboards(std::vector<Billboard>& out) override;

private:
    Scene& scene_;
    std::vector<ParticleSystem*> systems_;
    uint64_t seeds_ = 0;
    bool registered_ = false;
};

}  // namespace engine
