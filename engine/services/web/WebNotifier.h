#pragma once
// Notifications in the browser: the Web Notifications API, once the player has allowed them (the
// page asks at the first touch or click, where the browser lets it). Not allowed, or no API: nothing
// is shown and a log line says so; the reminder stays in the store as on the desktop.
#include <string>

#include "engine/services/NotificationPresenter.h"

namespace engine {

class WebNotifier : public NotificationPresenter {
public:
    explicit WebNotifier(std::string appName) : appName_(std::move(appName)) {}

    std::optional<uint32_t> show(const std::string& title, const std::string& text) override;
    void close(uint32_t id) override;

private:
    std::string appName_;
};

}  // namespace engine
