/*
 * Shows and takes down desktop notifications through libnotify, which is started on first use.
 * show() and close() both go through ready(), which checks for a session bus before touching the
 * library; when it says no, show() logs the text and close() does nothing. The destructor shuts
 * the library down only if it was started.
 */
#include "engine/services/FreedesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

FreedesktopNotifier::FreedesktopNotifier(std::string appName) : appName_(std::move(appName)) {}

FreedesktopNotifier::~FreedesktopNotifier() {
    if (initialised_) notify_uninit();
}

bool FreedesktopNotifier::sessionBusPresent() {
    // An address that is set but empty counts as missing, and the check goes on to the socket, for
    // example /run/user/1000/bus when XDG_RUNTIME_DIR is /run/user/1000.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    // Without an address GLib would look for the user's bus socket, and failing that start a bus
    // of its own: only the socket is an acceptable answer.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool FreedesktopNotifier::ready() {
    if (tried_) return initialised_;
    // Set before the checks so that a failure is remembered too: the outcome of the first call
    // holds for the object's life, and a bus that appears later is not noticed.
    tried_ = true;
    if (!sessionBusPresent()) {
        log("notifications: no session bus, so no desktop notifications on this machine");
        return false;
    }
    initialised_ = notify_init(appName_.c_str());
    if (!initialised_) logError("notifications: the notification library did not start");
    return initialised_;
}

std::optional<uint32_t> FreedesktopNotifier::show(const std::string& title, const std::string& text) {
    if (!ready()) {
        log("notifications: ", title, ": ", text);
        return std::nullopt;
    }
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    std::optional<uint32_t> id;
    if (notify_notification_show(n, &error)) {
        gint shown = 0;
        // The id is read after showing, because the notification service assigns it then. It is
        // what close() needs later, as the local object is released below.
        g_object_get(n, "id", &shown, nullptr);
        id = static_cast<uint32_t>(shown);
    } else {
        log("notifications: not shown (", error ? error->message : "no notification service", "): ", title,
            ": ", text);
    }
    if (error) g_error_free(error);
    g_object_unref(n);
    return id;
}

void FreedesktopNotifier::close(uint32_t id) {
    if (!ready()) return;
    // The desktop knows it by its id, also when another run of the game showed it.
    NotifyNotification* n = notify_notification_new("", nullptr, nullptr);
    g_object_set(n, "id", static_cast<gint>(id), nullptr);
    GError* error = nullptr;
    if (!notify_notification_close(n, &error))
        log("notifications: could not take down notification ", id, ": ", error ? error->message : "");
    if (error) g_error_free(error);
    g_object_unref(n);
}

}  // namespace engine
