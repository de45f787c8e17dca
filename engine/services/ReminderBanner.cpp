/*
 * Builds the reminder as one pressable card hung from the top of the canvas, with its header and
 * body text as children; a press runs the caller's callback, and nothing here removes the banner.
 */
#include "engine/services/ReminderBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/OverlayWidgets.h"

namespace engine {
namespace {

constexpr glm::vec4 kCard{1.0f, 0.984f, 0.91f, 0.96f};
constexpr glm::vec4 kHeader{0.365f, 0.671f, 0.976f, 1.0f};
constexpr glm::vec4 kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

}  // namespace

ReminderBanner::ReminderBanner(Scene& scene, const std::string& title, const std::string& text,
                               std::function<void()> pressed)
    : OverlayCanvas(scene, "ReminderBanner", kSortOrder), art_(OverlayArt::load(scene.engine().resources())) {
    // The offset is to the card's centre: 230 down less half of the 300 height leaves a gap of 80
    // above it.
    GameObject& card = overlay::node(scene, root_->transform(), "ReminderCard", {0.5f, 1.0f},
                                     {960.0f, 300.0f}, {0.0f, -230.0f});
    overlay::image(card, kCard, spriteOrNone(art_.panel), 32.0f, 1.5f, true);
    overlay::button(card, std::move(pressed));
    Transform& c = card.transform();

    GameObject& header =
        overlay::node(scene, c, "ReminderHeader", {0.5f, 1.0f}, {960.0f, 120.0f}, {0.0f, -60.0f});
    // Does not catch presses, leaving a touch on the header to the card's button.
    overlay::image(header, kHeader, spriteOrNone(art_.panel), 32.0f, 1.5f, false);
    GameObject& t = overlay::node(scene, header.transform(), "ReminderTitle", {0.5f, 0.5f}, {900.0f, 100.0f});
    overlay::text(t, title, 56.0f, kWhite);
    // Spans 15 to -125 around the card's centre, clear of the header, which ends at 30.
    GameObject& body =
        overlay::node(scene, c, "ReminderText", {0.5f, 0.5f}, {900.0f, 140.0f}, {0.0f, -55.0f});
    overlay::text(body, text, 46.0f, kInk);
}

}  // namespace engine
