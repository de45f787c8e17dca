/*
 * Runs a review flow in two steps: a request hands out an id, and a launch with that id opens the
 * flow. launch_ is the operation the caller is watching and also the sign that a flow is on
 * screen; frame builds or drops the panel to match it. Submitting, declining or loading a scene
 * all go through end, which completes the operation on a later delivery.
 */
#include "engine/services/DesktopReviewService.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

DesktopReviewService::DesktopReviewService(Engine& engine, ReviewPanelText text)
    : engine_(engine), text_(std::move(text)), self_(std::make_shared<DesktopReviewService*>(this)) {
    FrameService::prepare(engine_);
}

DesktopReviewService::~DesktopReviewService() {
    // Destroyed here, while self_ and the other members still exist.
    panel_.reset();
}

std::shared_ptr<const ReviewOperation> DesktopReviewService::requestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    const bool busy = static_cast<bool>(launch_);
    // Real ids start at 1; a busy request gets 0, which launchReviewFlow refuses, and leaves
    // lastRequest_ alone.
    const int id = busy ? 0 : ++lastRequest_;
    FrameService::later(engine_, [op, busy, id] {
        if (busy)
            op->error = "a review flow is already on screen";
        else
            op->info.id = id;
        op->done = true;
    });
    return op;
}

std::shared_ptr<const ReviewOperation> DesktopReviewService::launchReviewFlow(const ReviewInfo& info) {
    auto op = std::make_shared<ReviewOperation>();
    // Only the newest request counts: after requests 1 and 2, launching with 1 fails and with 2
    // succeeds.
    if (launch_ || info.id == 0 || info.id != lastRequest_) {
        op->error = launch_ ? "a review flow is already on screen"
                            : "the review info is not that of the last request";
        FrameService::later(engine_, [op] { op->done = true; });
        return op;
    }
    lastRequest_ = 0;  // one launch per request
    launch_ = op;
    stars_ = 0;
    return op;
}

void DesktopReviewService::chooseStars(int stars) {
    if (!launch_ || stars < 1 || stars > 5) return;
    stars_ = stars;
    if (panel_) panel_->showStars(stars_);
}

void DesktopReviewService::submit() {
    if (!launch_ || stars_ == 0) return;
    Prefs::setInt(kStarsKey, stars_);
    log("review: ", stars_, " stars given");
    end();
}

void DesktopReviewService::notNow() {
    if (launch_) end();
}

void DesktopReviewService::end() {
    // Done with the next delivery, like every answer of a service.
    FrameService::later(engine_, [op = launch_] { op->done = true; });
    // The queued callback holds its own copy of the pointer, so the caller's operation still gets
    // done after this reset.
    launch_.reset();
    stars_ = 0;
    // The panel goes with the next frame: this may run inside one of its buttons.
    if (panel_) panel_->hide();
}

void DesktopReviewService::frame(Scene& scene, float) {
    // A panel that died or belongs to another scene is dropped first, so that a flow still running
    // gets a new one below.
    if (panel_ && (!panel_->alive() || panel_->scene() != &scene)) panel_.reset();
    if (!launch_) panel_.reset();
    if (!launch_ || panel_) return;
    std::weak_ptr<DesktopReviewService*> self = self_;
    ReviewPanel::Actions actions;
    actions.star = [self](int n) {
        if (auto s = self.lock()) (*s)->chooseStars(n);
    };
    actions.submit = [self] {
        if (auto s = self.lock()) (*s)->submit();
    };
    actions.notNow = [self] {
        if (auto s = self.lock()) (*s)->notNow();
    };
    panel_ = std::make_unique<ReviewPanel>(scene, text_, std::move(actions));
    // Stars can be chosen before the panel exists or survive its rebuilding, so a fresh panel is
    // told the current number.
    panel_->showStars(stars_);
}

void DesktopReviewService::sceneLoaded(Scene&) {
    // The old scene took the panel with it: the flow ends as if closed.
    panel_.reset();
    if (launch_) end();
}

}  // namespace engine
