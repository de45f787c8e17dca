#pragma once
// The desktop analytics service: every event becomes a row of the game database's event table.
#include <memory>

#include "engine/services/AnalyticsService.h"
#include "engine/services/EventTable.h"

namespace engine {

class DatabaseAnalytics : public AnalyticsService {
public:
    explicit DatabaseAnalytics(std::shared_ptr<EventTable> table);

    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool collectionEnabled() const { return enabled_; }
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, const std::string& value) override;

private:
    std::shared_ptr<EventTable> table_;
    bool enabled_ = true;
};

}  // namespace engine
