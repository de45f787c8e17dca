#pragma once
// The analytics service of the platform: events with at most one string parameter. Installed on the
// engine with setService<AnalyticsService>; game code reaches it through Engine::service.
// Implementations may throw; callers that must never fail catch.
#include <string>

namespace engine {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Events logged while collection is off are dropped (on by default).
    virtual void setCollectionEnabled(bool enabled) = 0;
    // One event, with or without one parameter and its value; never fails the caller.
    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
};

}  // namespace engine
