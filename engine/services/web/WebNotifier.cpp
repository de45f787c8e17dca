/*
 * Shows and closes browser notifications through two JavaScript functions embedded with EM_JS.
 * show() passes its strings as C pointers, which the script converts, and gets back a number by
 * which close() later finds the same notification in a table kept on Module.
 */
#include "engine/services/web/WebNotifier.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/services/PlatformNotifier.h"

namespace engine {
namespace {

// clang-format off
// The id of the shown notification (kept by the page until closed), 0 when none could be shown.
EM_JS(int, chomp_web_notify, (const char* app, const char* title, const char* text), {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    try {
        // Numbering starts at 1, which leaves 0 free to mean failure.
        var shown = Module.chompNotifications || (Module.chompNotifications = {next: 1, open: {}});
        var id = shown.next++;
        // A browser replaces a notification when a new one carries the same tag, so the id is
        // appended to keep ids 1 and 2 side by side.
        shown.open[id] = new Notification(UTF8ToString(title), {body: UTF8ToString(text), tag: UTF8ToString(app) + id});
        return id;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, chomp_web_close_notification, (int id), {
    var shown = Module.chompNotifications;
    if (!shown || !shown.open[id]) return;
    shown.open[id].close();
    delete shown.open[id];
});
// clang-format on

}  // namespace

std::optional<uint32_t> WebNotifier::show(const std::string& title, const std::string& text) {
    int id = chomp_web_notify(appName_.c_str(), title.c_str(), text.c_str());
    if (id > 0) return static_cast<uint32_t>(id);
    log("notification not shown (the browser does not allow it): ", title, " - ", text);
    return std::nullopt;
}

void WebNotifier::close(uint32_t id) {
    chomp_web_close_notification(static_cast<int>(id));
}

std::unique_ptr<NotificationPresenter> makePlatformNotifier(const std::string& appName) {
    return std::make_unique<WebNotifier>(appName);
}

bool platformShowsUnseenInGame() {
    return true;
}

}  // namespace engine
