#pragma once
// The desktop in-app review: a request answers with the next frame; a launch shows the review panel
// over the game until the player submits stars or says "Not now", and then ends. A submitted
// review is kept in the store ("review_stars": the stars given, the latest review only). A scene
// load takes the panel with it and ends the flow as if closed.
#include <memory>
#include <optional>

#include "engine/services/FrameService.h"
#include "engine/services/ReviewPanel.h"
#include "engine/services/ReviewService.h"

namespace engine {

class Engine;

class DesktopReviewService : public ReviewService, public FrameService {
public:
    static constexpr const char* kStarsKey = "review_stars";

    explicit DesktopReviewService(Engine& engine, ReviewPanelText text = {});
    ~DesktopReviewService() override;

    std::shared_ptr<const ReviewOperation> requestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> launchReviewFlow(const ReviewInfo& info) override;

    bool showing() const { return static_cast<bool>(launch_); }
    int stars() const { return stars_; }
    // The panel's presses.
    void chooseStars(int stars);
    void submit();
    void notNow();

    void frame(Scene& scene, float unscaledDelta) override;
    void sceneLoaded(Scene& scene) override;

private:
    void end();

    Engine& engine_;
    ReviewPanelText text_;
    int lastRequest_ = 0;
    std::shared_ptr<ReviewOperation> launch_;  // the flow on screen
    int stars_ = 0;
    std::unique_ptr<ReviewPanel> panel_;
    // The panel's buttons reach the service through this; they go quiet once it is gone.
    std::shared_ptr<DesktopReviewService*> self_;
};

}  // namespace engine
