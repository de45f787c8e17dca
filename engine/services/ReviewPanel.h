#pragma once
// What the desktop review service draws: a small card on a canvas above the game (below the ads),
// with five stars, a submit button that comes with the first star, and "Not now". The panel only
// shows what it is given and reports presses; the service owns the flow. Its sprites come from the
// content's OverlayArt.
//
// Object names, for tests and bots (ui::pressButton): "ReviewPanel" (the canvas), "ReviewStar1" to
// "ReviewStar5", "ReviewSubmit", "ReviewNotNow".
#include <string>
#include <vector>

#include "engine/services/OverlayArt.h"
#include "engine/services/OverlayCanvas.h"

namespace engine {

struct ReviewPanelText {
    std::string title = "Enjoying the game?";
    std::string prompt = "Tap a star to rate it.";
    std::string submit = "SUBMIT";
    std::string notNow = "Not now";
};

class ReviewPanel : public OverlayCanvas {
public:
    struct Actions {
        std::function<void(int)> star;  // 1..5
        std::function<void()> submit;
        std::function<void()> notNow;
    };
    static constexpr int kSortOrder = 20000;  // above every popup, under the ads

    ReviewPanel(Scene& scene, const ReviewPanelText& text, Actions actions);
    // Stars chosen so far (0: none); the submit button shows from the first.
    void showStars(int stars);
    void hide();

private:
    GameObject& add(Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position);
    GameObject& label(Transform& parent, const char* name, const std::string& text, float size, glm::vec2 box,
                      glm::vec2 position, glm::vec4 color);

    Actions actions_;
    OverlayArt art_;  // from content
    std::vector<Ref<ui::Image>> stars_;
    Ref<GameObject> submit_;
};

}  // namespace engine
