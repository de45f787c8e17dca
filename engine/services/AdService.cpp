#include "engine/services/AdService.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Drives whichever ad service is installed: one step a frame after the every-frame hooks, so that
// events arrive on the main thread at a known point of the frame.
class AdServiceDriver : public EngineModule {
public:
    void onFrame(FramePhase phase, Scene& scene) override {
        if (phase != FramePhase::AfterUpdate) return;
        Engine& e = scene.engine();
        if (AdService* ads = e.service<AdService>()) ads->frame(scene, e.time().unscaledDeltaTime());
    }
    void onSceneLoaded(Scene& scene) override {
        if (AdService* ads = scene.engine().service<AdService>()) ads->sceneLoaded(scene);
    }
};

}  // namespace

void AdService::install(Engine& engine, std::shared_ptr<AdService> service) {
    engine.setService<AdService>(std::move(service));
    if (!engine.module<AdServiceDriver>()) engine.addModule(std::make_unique<AdServiceDriver>());
}

void AdService::frame(Scene& scene, float unscaledDelta) {
    update(scene, unscaledDelta);
    // The game behind a full-screen ad stands still, as a phone's does, and goes on where it stood.
    scene.engine().time().setHeld(isShowingFullscreen());
    deliverEvents();
}

void AdService::deliverEvents() {
    std::vector<std::function<void()>> batch;
    batch.swap(queue_);
    for (auto& event : batch) {
        // One failing handler must not swallow the events behind it.
        try {
            event();
        } catch (const std::exception& e) {
            logError("ads: an event handler failed: ", e.what());
        } catch (...) {
            logError("ads: an event handler failed");
        }
    }
}

}  // namespace engine
