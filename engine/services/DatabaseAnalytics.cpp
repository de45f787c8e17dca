/*
 * Appends logged events to an event table; while collection is off or without a table, they are
 * dropped.
 */
#include "engine/services/DatabaseAnalytics.h"

namespace engine {

DatabaseAnalytics::DatabaseAnalytics(std::shared_ptr<EventTable> table) : table_(std::move(table)) {}

void DatabaseAnalytics::logEvent(const std::string& name) {
    logEvent(name, {}, {});
}

void DatabaseAnalytics::logEvent(const std::string& name, const std::string& parameter,
                                 const std::string& value) {
    if (!enabled_ || !table_) return;
    // The time is left empty here; false marks the row as analytics.
    table_->append(AnalyticsEvent{{}, name, parameter, value, false});
}

}  // namespace engine
