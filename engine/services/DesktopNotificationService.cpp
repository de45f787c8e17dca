/*
 * Keeps notifications in a table and, from the frame, hands those that fall due to the presenter.
 * nextDue_ caches the earliest due time, so showDue reads the table only when something may be
 * due; sending a notification or cancelling the scheduled ones updates it. With in-game showing
 * on, reminders the presenter did not show go into the unseen_ queue and appear one at a time as a
 * banner.
 */
#include "engine/services/DesktopNotificationService.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// startedAt_ is filled by calling clock_, so clock_ must stay declared before it in the class.
// startedAt_ then separates notifications missed before this run from those showDue handles.
DesktopNotificationService::DesktopNotificationService(std::shared_ptr<NotificationTable> table,
                                                       std::unique_ptr<NotificationPresenter> presenter,
                                                       Clock clock)
    : table_(std::move(table)),
      presenter_(std::move(presenter)),
      clock_(std::move(clock)),
      startedAt_(clock_()) {
    if (!table_) throw std::invalid_argument("notifications: no table");
    refreshNextDue();
}

void DesktopNotificationService::refreshNextDue() {
    nextDue_.reset();
    for (const StoredNotification& n : table_->all())
        if (!n.displayed && n.due >= startedAt_ && (!nextDue_ || n.due < *nextDue_)) nextDue_ = n.due;
}

void DesktopNotificationService::cancelAllDisplayed() {
    for (uint32_t id : table_->removeDisplayed())
        if (presenter_) presenter_->close(id);
}

void DesktopNotificationService::cancelAllScheduled() {
    table_->removeScheduled();
    // With the scheduled rows removed nothing is left to wait for, so the table need not be read
    // again.
    nextDue_.reset();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) throw std::invalid_argument("notifications: a channel needs an id");
    table_->putChannel(channel);
}

int DesktopNotificationService::sendNotification(const Notification& notification,
                                                 const std::string& channelId) {
    if (!table_->hasChannel(channelId))
        throw std::invalid_argument("notifications: no channel '" + channelId + "' is registered");
    const int id = table_->insert(channelId, notification);
    refreshNextDue();
    return id;
}

std::vector<StoredNotification> DesktopNotificationService::notifications() const {
    return table_->all();
}

void DesktopNotificationService::showDue() {
    if (!nextDue_ || clock_() < *nextDue_) return;
    const SystemTime now = clock_();
    try {
        for (const StoredNotification& n : table_->all()) {
            if (n.displayed || n.due < startedAt_ || n.due > now) continue;
            const std::optional<uint32_t> shown =
                presenter_ ? presenter_->show(n.title, n.text) : std::nullopt;
            // Marked even when there is no presenter or it refused, so the same notification is
            // not tried again on the next frame.
            table_->markDisplayed(n.id, shown);
            if (!shown && inGame_) showLater(n);
        }
        refreshNextDue();
    } catch (const std::exception& e) {
        // The table failing must not bring the frame down; try again a minute later.
        logError(e.what());
        nextDue_ = now + std::chrono::minutes(1);
    }
}

void DesktopNotificationService::showUnseenInGame(bool on) {
    inGame_ = on;
    // The sweep of missed reminders runs at most once, even when the setting is turned off and on
    // again.
    if (!on || tookAway_) return;
    tookAway_ = true;
    // Marked shown now, before the game's start replaces it (a new row may take its id): a later
    // start finds it displayed, never shows it twice.
    for (StoredNotification n : table_->all()) {
        if (n.displayed || n.due >= startedAt_) continue;
        table_->markDisplayed(n.id, std::nullopt);
        n.displayed = true;
        showLater(n);
    }
}

void DesktopNotificationService::showLater(const StoredNotification& n) {
    log("notification shown in the game: ", n.title, " - ", n.text);
    unseen_.push_back(n);
}

void DesktopNotificationService::frame(Scene& scene, float unscaledDelta) {
    showDue();
    if (inGame_) showInGame(scene, unscaledDelta);
}

void DesktopNotificationService::showInGame(Scene& scene, float unscaledDelta) {
    // A press only sets bannerPressed_, so the banner is removed here and not inside its own
    // callback. bannerShownFor_ survives a scene load that drops the banner: after 4 s on screen,
    // the redrawn one has 6 s left.
    if (banner_ && (bannerPressed_ || bannerShownFor_ >= kBannerSeconds)) {
        banner_.reset();
        unseen_.pop_front();
        bannerShownFor_ = 0.0f;
    }
    if (unseen_.empty()) return;
    if (banner_) {
        bannerShownFor_ += unscaledDelta;
        return;
    }
    const StoredNotification& n = unseen_.front();
    bannerPressed_ = false;
    banner_ = std::make_unique<ReminderBanner>(scene, n.title, n.text, [this] { bannerPressed_ = true; });
}

}  // namespace engine
