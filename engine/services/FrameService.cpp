#include "engine/services/FrameService.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Steps every driven service once a frame; a service that has gone is dropped.
class FrameServiceDriver : public EngineModule {
public:
    void add(const std::shared_ptr<FrameService>& service) {
        for (const auto& s : services_)
            if (s.lock() == service) return;
        services_.push_back(service);
    }
    void onFrame(FramePhase phase, Scene& scene) override {
        if (phase != FramePhase::AfterUpdate) return;
        const float dt = scene.engine().time().unscaledDeltaTime();
        for (auto& service : live()) service->frame(scene, dt);
    }
    void onSceneLoaded(Scene& scene) override {
        for (auto& service : live()) service->sceneLoaded(scene);
    }

private:
    // A snapshot: a service may drive another one from inside its step.
    std::vector<std::shared_ptr<FrameService>> live() {
        std::erase_if(services_, [](const std::weak_ptr<FrameService>& s) { return s.expired(); });
        std::vector<std::shared_ptr<FrameService>> out;
        for (const auto& s : services_)
            if (auto p = s.lock()) out.push_back(std::move(p));
        return out;
    }
    std::vector<std::weak_ptr<FrameService>> services_;
};

}  // namespace

void FrameService::drive(Engine& engine, const std::shared_ptr<FrameService>& service) {
    FrameServiceDriver* driver = engine.module<FrameServiceDriver>();
    if (!driver) driver = &engine.addModule(std::make_unique<FrameServiceDriver>());
    driver->add(service);
}

}  // namespace engine
