#pragma once
// A reminder the platform could not show (it fell due while the game was away, or the platform
// refused it), drawn over the game: a card at the top of the screen with the reminder's title and
// text. A touch on the card reports it; the owner takes the banner down.
//
// Object names, for tests and bots (ui::pressButton): "ReminderBanner" (the canvas),
// "ReminderCard" (the card, pressed to dismiss), "ReminderTitle", "ReminderText".
#include <functional>
#include <string>

#include "engine/services/OverlayArt.h"
#include "engine/services/OverlayCanvas.h"

namespace engine {

class ReminderBanner : public OverlayCanvas {
public:
    static constexpr int kSortOrder = 19000;  // above every popup, under the review panel and the ads

    ReminderBanner(Scene& scene, const std::string& title, const std::string& text,
                   std::function<void()> pressed);

private:
    OverlayArt art_;  // from content
};

}  // namespace engine
