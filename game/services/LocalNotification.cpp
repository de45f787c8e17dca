/*
 * Sets up the notification channel and replaces the pending reminder whenever the component is
 * created; standard exceptions from the service are logged and do not stop the start.
 */
#include "services/LocalNotification.h"

#include <chrono>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/NotificationService.h"
#include "engine/text/Strings.h"

CHOMP_COMPONENT(LocalNotification, "LocalNotification") {}

namespace {
engine::NotificationService* notifications() {
    return engine::Engine::current().service<engine::NotificationService>();
}
}  // namespace

void LocalNotification::onCreate() {
    MonoBase::onCreate();
    Init();
}

void LocalNotification::Init() {
    engine::NotificationService* service = notifications();
    if (!service) return;  // tools and tests without the platform's services
    try {
        // Both cancellations come before the new reminder is sent; afterwards they would remove it
        // as well.
        service->cancelAllDisplayed();
        service->cancelAllScheduled();
        engine::NotificationChannel channel;
        channel.id = ChannelId;
        channel.name = ChannelName;
        channel.description = ChannelDescription;
        channel.importance = ChannelImportance;
        // Registered before sending, because the reminder names this channel by its id.
        service->registerChannel(channel);
        SendLoginClaimBrontak();
    } catch (const std::exception& e) {
        engine::log("Notification: ", e.what());
    }
}

// Cancels nothing itself, so a call outside Init adds a reminder to those already pending.
void LocalNotification::SendLoginClaimBrontak() {
    engine::NotificationService* service = notifications();
    if (!service) return;
    engine::Notification reminder;
    reminder.title = engine::Strings::text(Title);
    reminder.text = engine::Strings::text(Text);
    // Counted from the service's clock: a start at 18:00 gives a reminder at 18:00 the next day.
    reminder.fireTime = service->now() + std::chrono::hours(24);
    service->sendNotification(reminder, ChannelId);
}
