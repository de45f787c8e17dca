#include "services/AttributionManager.h"

#include <cstdlib>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"

CHOMP_COMPONENT(AttributionManager, "AttributionManager") {
    type.field("Key", &AttributionManager::Key).field("IOSAppID", &AttributionManager::IOSAppID);
}

void AttributionManager::SendEvent(const std::string& name) {
    engine::AttributionService* service = engine::Engine::current().service<engine::AttributionService>();
    if (!service) return;
    try {
        service->sendEvent(name, "af_currency", "USD");
    } catch (const std::exception& e) {
        engine::logError("Attribution Error: ", e.what());
    } catch (...) {
        engine::logError("Attribution Error: unknown error");
    }
}

void AttributionManager::onCreate() {
    engine::AttributionService* service = engine().service<engine::AttributionService>();
    if (!service) return;
    try {
        // The app id is for the other platform's store; this one starts with none.
        // The release key comes from the build environment, never from the content or the log.
        const char* key = std::getenv("CHOMP_ATTRIBUTION_KEY");
        service->init(key && *key ? std::string(key) : Key, "");
        service->start();
    } catch (const std::exception& e) {
        engine::logError("Attribution Error: ", e.what());
    }
}
