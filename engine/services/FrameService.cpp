/*
 * Hooks services into the engine's frame through one module, found or added on demand by
 * driverOf(). The module holds its services weakly, so being driven does not keep a service alive.
 * After each update it first runs the work queued by later() and then steps the live services, so
 * a service's step already sees the effects of that work.
 */
#include "engine/services/FrameService.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs the work handed over for this frame, then steps every driven service once; a service that
// has gone is dropped.
class FrameServiceDriver : public EngineModule {
public:
    void add(const std::shared_ptr<FrameService>& service) {
        // Driving the same service twice is harmless: it stays listed once and gets one step a
        // frame.
        for (const auto& s : services_)
            if (s.lock() == service) return;
        services_.push_back(service);
    }
    void later(std::function<void()> work) { later_.push_back(std::move(work)); }

    void onFrame(FramePhase phase, Scene& scene) override {
        if (phase != FramePhase::AfterUpdate) return;
        runLater();
        const float dt = scene.engine().time().unscaledDeltaTime();
        for (auto& service : live()) service->frame(scene, dt);
    }
    void onSceneLoaded(Scene& scene) override {
        for (auto& service : live()) service->sceneLoaded(scene);
    }

private:
    void runLater() {
        std::vector<std::function<void()>> batch;
        // The swap leaves later_ empty before anything runs. If A queues B, the batch is still
        // just A and B waits in later_ for the next frame; pushing into the list being walked
        // could invalidate the loop.
        batch.swap(later_);
        for (auto& work : batch) {
            try {
                if (work) work();
            } catch (const std::exception& e) {
                logError("services: a service's answer failed: ", e.what());
            } catch (...) {
                logError("services: a service's answer failed");
            }
        }
    }
    // A snapshot: a service may drive another one from inside its step.
    std::vector<std::shared_ptr<FrameService>> live() {
        // Expired entries are pruned here. The shared pointers returned keep each service alive
        // until the caller's loop ends, even if its owner lets go of it meanwhile.
        std::erase_if(services_, [](const std::weak_ptr<FrameService>& s) { return s.expired(); });
        std::vector<std::shared_ptr<FrameService>> out;
        for (const auto& s : services_)
            if (auto p = s.lock()) out.push_back(std::move(p));
        return out;
    }
    std::vector<std::weak_ptr<FrameService>> services_;
    std::vector<std::function<void()>> later_;
};

FrameServiceDriver& driverOf(Engine& engine) {
    if (FrameServiceDriver* driver = engine.module<FrameServiceDriver>()) return *driver;
    return engine.addModule(std::make_unique<FrameServiceDriver>());
}

}  // namespace

void FrameService::drive(Engine& engine, const std::shared_ptr<FrameService>& service) {
    driverOf(engine).add(service);
}

void FrameService::later(Engine& engine, std::function<void()> work) {
    driverOf(engine).later(std::move(work));
}

void FrameService::prepare(Engine& engine) {
    driverOf(engine);
}

}  // namespace engine
