/*
 * Keeps the set-up values and the events in memory; each method tests throwMessage first, so a
 * throwing call records nothing.
 */
#include "engine/services/RecordingAttribution.h"

#include <stdexcept>

namespace engine {

void RecordingAttribution::init(const std::string& key, const std::string& id) {
    if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
    devKey = key;
    appId = id;
    ++initCount;
}

void RecordingAttribution::start() {
    if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
    isStarted = true;
}

// Does not look at isStarted: events sent before start() are recorded too.
void RecordingAttribution::sendEvent(const std::string& name, const std::string& parameter,
                                     const std::string& value) {
    if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
    events.push_back(AnalyticsEvent{{}, name, parameter, value, true});
}

}  // namespace engine
