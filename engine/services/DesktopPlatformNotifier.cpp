/*
 * Supplies a FreedesktopNotifier as the platform's presenter and answers no to showing unseen
 * reminders in the game.
 */
#include "engine/services/FreedesktopNotifier.h"
#include "engine/services/PlatformNotifier.h"

namespace engine {

std::unique_ptr<NotificationPresenter> makePlatformNotifier(const std::string& appName) {
    return std::make_unique<FreedesktopNotifier>(appName);
}

bool platformShowsUnseenInGame() {
    return false;
}

}  // namespace engine
