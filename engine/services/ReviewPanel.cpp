/*
 * Draws the rating card in its constructor: a veil over the game, the card on the veil, and on the
 * card a header, five stars and two buttons. Presses go out through the caller's actions and
 * change nothing on the panel by themselves. The owner answers with showStars(), which also
 * governs the submit button, or with hide().
 */
#include "engine/services/ReviewPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/services/OverlayWidgets.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr glm::vec4 kVeil{0.06f, 0.08f, 0.11f, 0.75f};
constexpr glm::vec4 kCard{1.0f, 0.984f, 0.91f, 1.0f};
constexpr glm::vec4 kHeader{0.365f, 0.671f, 0.976f, 1.0f};
constexpr glm::vec4 kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kStarOn{1.0f, 0.88f, 0.3f, 1.0f};
constexpr glm::vec4 kStarOff{0.55f, 0.55f, 0.58f, 1.0f};
constexpr glm::vec4 kGreen{0.247f, 0.812f, 0.369f, 1.0f};
constexpr glm::vec4 kGrey{0.725f, 0.647f, 0.549f, 1.0f};

ui::Image& paint(GameObject& o, glm::vec4 color, const char* sprite, float border, bool catches) {
    return overlay::image(o, color, sprite, border, 1.5f, catches);
}

}  // namespace

// Usable inside the constructor because the base class, built first, holds scene_.
GameObject& ReviewPanel::add(Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 position) {
    return overlay::node(*scene_, parent, name, anchor, size, position);
}

GameObject& ReviewPanel::label(Transform& parent, const char* name, const std::string& text, float size,
                               glm::vec2 box, glm::vec2 position, glm::vec4 color) {
    GameObject& o = add(parent, name, {0.5f, 0.5f}, box, position);
    overlay::text(o, text, size, color);
    return o;
}

ReviewPanel::ReviewPanel(Scene& scene, const ReviewPanelText& text, Actions actions)
    : OverlayCanvas(scene, "ReviewPanel", kSortOrder),
      actions_(std::move(actions)),
      art_(OverlayArt::load(scene.engine().resources())) {
    GameObject& root = *root_;

    GameObject& veil = overlay::stretched(scene, root.transform(), "ReviewVeil");
    paint(veil, kVeil, nullptr, 0.0f, true);  // the game behind takes no presses

    GameObject& card = add(veil.transform(), "ReviewCard", {0.5f, 0.5f}, {900.0f, 760.0f}, {0.0f, 0.0f});
    paint(card, kCard, spriteOrNone(art_.panel), 32.0f, true);
    Transform& c = card.transform();
    // Its centre sits 95 below the card's top edge, half of its 190 height, so the two top edges
    // meet.
    GameObject& header = add(c, "ReviewHeader", {0.5f, 1.0f}, {900.0f, 190.0f}, {0.0f, -95.0f});
    paint(header, kHeader, spriteOrNone(art_.panel), 32.0f, false);
    label(header.transform(), "ReviewTitle", text.title, 72.0f, {820.0f, 150.0f}, {0.0f, 0.0f}, kWhite);
    label(c, "ReviewPrompt", text.prompt, 48.0f, {820.0f, 90.0f}, {0.0f, 150.0f}, kInk);

    for (int i = 1; i <= 5; ++i) {
        const std::string name = "ReviewStar" + std::to_string(i);
        // Offsets run from star 3 in the middle: star 1 lands at -320, star 5 at 320. Stars 140
        // wide at steps of 160 leave gaps of 20.
        GameObject& star = add(c, name.c_str(), {0.5f, 0.5f}, {140.0f, 140.0f}, {(i - 3) * 160.0f, 10.0f});
        stars_.push_back(&paint(star, kStarOff, spriteOrNone(art_.star), 0.0f, true));
        // The handler holds a raw this, so it must not run after the panel is gone; i is copied,
        // giving each star its own number.
        overlay::button(star, [this, i] {
            if (actions_.star) actions_.star(i);
        });
    }

    GameObject& submit = add(c, "ReviewSubmit", {0.5f, 0.5f}, {480.0f, 140.0f}, {0.0f, -170.0f});
    paint(submit, kGreen, spriteOrNone(art_.button), 32.0f, true);
    label(submit.transform(), "Label", text.submit, 60.0f, {440.0f, 110.0f}, {0.0f, 4.0f}, kWhite);
    overlay::button(submit, [this] {
        if (actions_.submit) actions_.submit();
    });
    submit_ = &submit;

    GameObject& later = add(c, "ReviewNotNow", {0.5f, 0.5f}, {360.0f, 100.0f}, {0.0f, -310.0f});
    paint(later, kGrey, spriteOrNone(art_.button), 32.0f, true);
    label(later.transform(), "Label", text.notNow, 46.0f, {330.0f, 80.0f}, {0.0f, 4.0f}, kWhite);
    overlay::button(later, [this] {
        if (actions_.notNow) actions_.notNow();
    });
    // Comes last because it needs stars_ and submit_ filled: the panel opens with grey stars and
    // no submit button.
    showStars(0);
}

// Deactivates the canvas but keeps its objects; does nothing once the root is gone.
void ReviewPanel::hide() {
    if (GameObject* root = root_.get()) root->setActive(false);
}

// Indexes start at 0, so a count of 3 lights stars 0, 1 and 2. Each reference is checked because a
// scene load can destroy the objects before the panel.
void ReviewPanel::showStars(int stars) {
    for (size_t i = 0; i < stars_.size(); ++i)
        if (ui::Image* img = stars_[i].get()) img->color = static_cast<int>(i) < stars ? kStarOn : kStarOff;
    if (GameObject* s = submit_.get()) s->setActive(stars > 0);
}

}  // namespace engine
