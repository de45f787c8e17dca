/*
 * Appends events to a list in call order; the one-argument logEvent forwards to the other, so both
 * obey the same switches.
 */
#include "engine/services/RecordingAnalytics.h"

#include <stdexcept>

namespace engine {

void RecordingAnalytics::logEvent(const std::string& name) {
    logEvent(name, {}, {});
}

void RecordingAnalytics::logEvent(const std::string& name, const std::string& parameter,
                                  const std::string& value) {
    // Tested before collectionEnabled, so a set message throws even while collection is off.
    if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
    if (!collectionEnabled) return;
    events.push_back(AnalyticsEvent{{}, name, parameter, value, false});
    if (onEvent) onEvent(events.back());
}

std::vector<std::string> RecordingAnalytics::names() const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : events) out.push_back(e.name);
    return out;
}

}  // namespace engine
