#pragma once
// An attribution service for tests: records the set-up and every event; can be told to throw.
#include <vector>

#include "engine/services/AnalyticsEvent.h"
#include "engine/services/AttributionService.h"

namespace engine {

class RecordingAttribution : public AttributionService {
public:
    std::string devKey;
    std::string appId;
    int initCount = 0;
    bool isStarted = false;
    std::vector<AnalyticsEvent> events;
    std::string throwMessage;  // non-empty: init, start and sendEvent throw std::runtime_error with it

    void init(const std::string& key, const std::string& id) override;
    void start() override;
    bool started() const override { return isStarted; }
    void sendEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
};

}  // namespace engine
