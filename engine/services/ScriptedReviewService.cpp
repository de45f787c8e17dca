/*
 * Acts out a review flow for tests: both calls return a shared operation for the caller to poll,
 * completed by a task queued through FrameService.
 */
#include "engine/services/ScriptedReviewService.h"

#include "engine/services/FrameService.h"

namespace engine {

ScriptedReviewService::ScriptedReviewService(Engine& engine) : engine_(engine) {
    FrameService::prepare(engine_);
}

std::shared_ptr<const ReviewOperation> ScriptedReviewService::requestReviewFlow() {
    calls.push_back("requestReviewFlow");
    auto op = std::make_shared<ReviewOperation>();
    // The id is taken at the call, so a failing request uses one up too.
    FrameService::later(engine_, [op, error = requestError, id = nextId_++] {
        op->error = error;
        if (error.empty()) op->info.id = id;
        // Set last: whoever sees done finds the error or id filled in.
        op->done = true;
    });
    return op;
}

std::shared_ptr<const ReviewOperation> ScriptedReviewService::launchReviewFlow(const ReviewInfo& info) {
    calls.push_back("launchReviewFlow " + std::to_string(info.id));
    launch_ = std::make_shared<ReviewOperation>();
    if (launchEndsAtOnce) finishLaunch();
    return launch_;
}

void ScriptedReviewService::finishLaunch() {
    if (!launch_) return;
    FrameService::later(engine_, [op = launch_] { op->done = true; });
}

}  // namespace engine
