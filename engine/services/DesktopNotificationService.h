#pragma once
// The desktop's local notifications: channels and notifications kept in the game's database
// (NotificationTable), and a notification that falls due while the game runs shown on the desktop
// (NotificationPresenter). One that fell due while the game was not running is not shown late; it
// stays listed until the game cancels it. With showUnseenInGame (the browser, where the page may be
// closed at the due time or the player may not allow notifications), a reminder the platform never
// showed is shown in the game instead, once: one that fell due while the game was away, at the next
// start, and one the platform refused, at once (ReminderBanner, until touched or for 10 s of real
// time). The clock is given, so tests set the time.
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/services/FrameService.h"
#include "engine/services/NotificationPresenter.h"
#include "engine/services/NotificationService.h"
#include "engine/services/NotificationTable.h"
#include "engine/services/ReminderBanner.h"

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

    static constexpr float kBannerSeconds = 10.0f;

    // Off by default (the desktop). Turning it on takes, once, the reminders that fell due while
    // the game was away and marks them displayed in the table (call it before the game's start).
    void showUnseenInGame(bool on);
    // The reminders waiting to be shown in the game, the one on screen first.
    const std::deque<StoredNotification>& unseen() const { return unseen_; }

    // Shows what has fallen due since the last look (the frame does it).
    void showDue();
    void frame(Scene& scene, float unscaledDelta) override;
    void sceneLoaded(Scene&) override { banner_.reset(); }  // the scene took it; the next frame redraws it

private:
    void refreshNextDue();
    void showLater(const StoredNotification& n);
    void showInGame(Scene& scene, float unscaledDelta);

    std::deque<StoredNotification> unseen_;
    bool inGame_ = false;
    bool tookAway_ = false;
    std::unique_ptr<ReminderBanner> banner_;
    float bannerShownFor_ = 0.0f;
    bool bannerPressed_ = false;

    std::shared_ptr<NotificationTable> table_;
    std::unique_ptr<NotificationPresenter> presenter_;
    Clock clock_;
    SystemTime startedAt_;
    std::optional<SystemTime> nextDue_;  // the earliest scheduled one, to look at the table only then
};

}  // namespace engine
