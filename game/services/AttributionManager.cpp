#include "services/AttributionManager.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"

CHOMP_COMPONENT(AttributionManager, "AttributionManager") {
    type.field("Key", &AttributionManager::Key).field("IOSAppID", &AttributionManager::IOSAppID);
}

void AttributionManager::onCreate() {
    engine::AttributionService* service = engine().service<engine::AttributionService>();
    if (!service) return;
    try {
        // The app id is for the other platform's store; this one starts with none.
        service->init(Key, "");
        service->start();
    } catch (const std::exception& e) {
        engine::logError("Attribution Error: ", e.what());
    }
}
