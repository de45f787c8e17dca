#pragma once
// The desktop's local notifications: channels and notifications kept in the game's database
// (NotificationTable), and a notification that falls due while the game runs shown on the desktop
// (NotificationPresenter). One that fell due while the game was not running is not shown late; it
// stays listed until the game cancels it. The clock is given, so tests set the time.
#include <functional>
#include <memory>
#include <optional>

#include "engine/services/FrameService.h"
#include "engine/services/NotificationPresenter.h"
#include "engine/services/NotificationService.h"
#include "engine/services/NotificationTable.h"

namespace engine {

class DesktopNotificationService : public NotificationService, public FrameService {
public:
    using Clock = std::function<SystemTime()>;

    DesktopNotificationService(
        std::shared_ptr<NotificationTable> table, std::unique_ptr<NotificationPresenter> presenter,
        Clock clock = [] { return std::chrono::system_clock::now(); });

    SystemTime now() const override { return clock_(); }
    void cancelAllDisplayed() override;
    void cancelAllScheduled() override;
    void registerChannel(const NotificationChannel& channel) override;
    int sendNotification(const Notification& notification, const std::string& channelId) override;
    std::vector<StoredNotification> notifications() const override;

    // Shows what has fallen due since the last look (the frame does it).
    void showDue();
    void frame(Scene&, float) override { showDue(); }

private:
    void refreshNextDue();

    std::shared_ptr<NotificationTable> table_;
    std::unique_ptr<NotificationPresenter> presenter_;
    Clock clock_;
    SystemTime startedAt_;
    std::optional<SystemTime> nextDue_;  // the earliest scheduled one, to look at the table only then
};

}  // namespace engine
