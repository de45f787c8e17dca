#pragma once
// Local notifications of the platform: channels, and notifications scheduled for a time, shown by
// the system when they fall due. Calls are main-thread only; failures throw std::runtime_error.
//
// Implementations: DesktopNotificationService (kept in the game's database, shown on the desktop).
#include <chrono>
#include <string>
#include <vector>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 none .. 4 high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<long> vibrationPattern;
};

struct Notification {
    std::string title;
    std::string text;
    SystemTime fireTime{};
};

// A notification the service holds: scheduled, or on display once it fell due.
struct StoredNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    SystemTime due{};
    bool displayed = false;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    // The clock due times are read against (the system's, or a test's).
    virtual SystemTime now() const = 0;
    // Removes the notifications on display / still scheduled.
    virtual void cancelAllDisplayed() = 0;
    virtual void cancelAllScheduled() = 0;
    // Registering an existing id updates it.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules on a registered channel; returns the notification's id.
    virtual int sendNotification(const Notification& notification, const std::string& channelId) = 0;
    // Every notification held, scheduled and displayed, by due time.
    virtual std::vector<StoredNotification> notifications() const = 0;
};

}  // namespace engine
