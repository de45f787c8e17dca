/*
 * Stands in for a social SDK in tests: init() completes through FrameService, and activations
 * count only while `initialized` is true.
 */
#include "engine/services/ScriptedSocialService.h"

#include "engine/services/FrameService.h"

namespace engine {

ScriptedSocialService::ScriptedSocialService(Engine& engine) : engine_(engine) {
    FrameService::prepare(engine_);
}

void ScriptedSocialService::init(std::function<void()> done) {
    calls.push_back("init");
    FrameService::later(engine_, [this, done = std::move(done)] {
        // Set before the callback, so activateApp() called inside it counts.
        initialized = true;
        if (done) done();
    });
}

void ScriptedSocialService::activateApp() {
    calls.push_back("activateApp");
    if (initialized) ++activations;
}

}  // namespace engine
