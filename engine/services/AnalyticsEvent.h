#pragma once
// One reported event: a name and at most one parameter (an empty parameter means none).
#include <string>

namespace engine {

struct AnalyticsEvent {
    std::string time;  // UTC, "2026-12-23T11:55:14.123Z"; empty until stored
    std::string name;
    std::string parameter;  // empty: the event has no parameter
    std::string value;
    bool attribution = false;  // sent to the attribution service, not to analytics

    // The same event, whenever it was sent.
    bool operator==(const AnalyticsEvent& other) const {
        return name == other.name && parameter == other.parameter && value == other.value &&
               attribution == other.attribution;
    }
};

}  // namespace engine
