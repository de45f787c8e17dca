/*
 * Writes attribution events to a shared event table, but only after start(); earlier ones are
 * refused with an error log.
 */
#include "engine/services/DatabaseAttribution.h"

#include "engine/core/Log.h"

namespace engine {

DatabaseAttribution::DatabaseAttribution(std::shared_ptr<EventTable> table) : table_(std::move(table)) {}

void DatabaseAttribution::init(const std::string& devKey, const std::string& appId) {
    devKey_ = devKey;
    appId_ = appId;
}

void DatabaseAttribution::start() {
    started_ = true;
    // Logs only that the key is absent, never its value.
    log("attribution: started", devKey_.empty() ? " (no developer key)" : "");
}

void DatabaseAttribution::sendEvent(const std::string& name, const std::string& parameter,
                                    const std::string& value) {
    if (!started_) {
        logError("attribution: event '", name, "' dropped: the service was not started");
        return;
    }
    // The final true sets these rows apart from analytics; a null table stores nothing.
    if (table_) table_->append(AnalyticsEvent{{}, name, parameter, value, true});
}

}  // namespace engine
