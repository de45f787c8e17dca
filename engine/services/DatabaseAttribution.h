#pragma once
// The desktop attribution service: events become rows of the event table, marked as attribution.
// Like the phone's SDK it reports only once started; events sent before start() are logged as
// dropped rather than silently lost.
#include <memory>

#include "engine/services/AttributionService.h"
#include "engine/services/EventTable.h"

namespace engine {

class DatabaseAttribution : public AttributionService {
public:
    explicit DatabaseAttribution(std::shared_ptr<EventTable> table);

    void init(const std::string& devKey, const std::string& appId) override;
    void start() override;
    bool started() const override { return started_; }
    void sendEvent(const std::string& name, const std::string& parameter, const std::string& value) override;

    const std::string& devKey() const { return devKey_; }

private:
    std::shared_ptr<EventTable> table_;
    std::string devKey_;
    std::string appId_;
    bool started_ = false;
};

}  // namespace engine
