#pragma once
// The platform's way of showing a notification: the freedesktop service on the desktop
// (FreedesktopNotifier), the Web Notifications API in the browser (WebNotifier). Chosen by the build.
#include <memory>
#include <string>

#include "engine/services/NotificationPresenter.h"

namespace engine {

std::unique_ptr<NotificationPresenter> makePlatformNotifier(const std::string& appName);
// Whether a reminder the platform never showed is shown in the game instead: in the browser, whose
// page is often closed at the due time; the desktop keeps it listed only.
bool platformShowsUnseenInGame();

}  // namespace engine
