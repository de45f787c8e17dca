#pragma once
// Notifications through the freedesktop notification service on the session's D-Bus (libnotify).
// Without a session bus (a bare machine, a CI box) nothing is shown and no bus is started: each
// notification is a log line instead.
#include <string>

#include "engine/services/NotificationPresenter.h"

namespace engine {

class FreedesktopNotifier : public NotificationPresenter {
public:
    explicit FreedesktopNotifier(std::string appName);
    ~FreedesktopNotifier() override;
    FreedesktopNotifier(const FreedesktopNotifier&) = delete;
    FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

    std::optional<uint32_t> show(const std::string& title, const std::string& text) override;
    void close(uint32_t id) override;

    // A session bus is there to talk to (its address is set, or its socket exists).
    static bool sessionBusPresent();

private:
    bool ready();

    std::string appName_;
    bool tried_ = false;
    bool initialised_ = false;
};

}  // namespace engine
