#pragma once
// An analytics service for tests: keeps every event in memory, can report each one as it arrives,
// and can be told to throw to exercise the callers' failure handling.
#include <functional>
#include <vector>

#include "engine/services/AnalyticsEvent.h"
#include "engine/services/AnalyticsService.h"

namespace engine {

class RecordingAnalytics : public AnalyticsService {
public:
    std::vector<AnalyticsEvent> events;
    std::function<void(const AnalyticsEvent&)> onEvent;
    std::string throwMessage;  // non-empty: every logEvent throws std::runtime_error with it
    bool collectionEnabled = true;

    void setCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    // The event names in order.
    std::vector<std::string> names() const;
};

}  // namespace engine
