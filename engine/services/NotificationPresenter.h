#pragma once
// Shows a notification on the machine's desktop and takes it down again.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    // The desktop's id of the shown notification, or nullopt (and a log line) when it could not be shown.
    virtual std::optional<uint32_t> show(const std::string& title, const std::string& text) = 0;
    // Takes a shown notification off the desktop (nothing when it is gone already).
    virtual void close(uint32_t id) = 0;
};

}  // namespace engine
