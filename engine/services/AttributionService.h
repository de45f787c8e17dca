#pragma once
// The attribution service of the platform (install and revenue moments). Installed on the engine with
// setService<AttributionService>. Implementations may throw; senders catch and log.
#include <string>

namespace engine {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The developer key and app id come from the build; start() begins reporting.
    virtual void init(const std::string& devKey, const std::string& appId) = 0;
    virtual void start() = 0;
    // True from start() on.
    virtual bool started() const = 0;
    // One in-app event (its parameter and value), reported once started.
    virtual void sendEvent(const std::string& name, const std::string& parameter,
                           const std::string& value) = 0;
};

}  // namespace engine
