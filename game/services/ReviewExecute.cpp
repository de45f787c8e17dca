/*
 * Checks that the review service exists, then starts a named routine that asks for a review flow,
 * launches it and waits for it frame by frame; Running looks up the same name to tell whether it
 * is still going.
 */
#include "services/ReviewExecute.h"

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(ReviewExecute, "ReviewExecute") {}

namespace {
constexpr const char* kRequestReview = "RequestReview";
}

void ReviewExecute::StartRequestReview() {
    if (!engine().service<engine::ReviewService>()) throw std::runtime_error("no review service");
    startRoutine(kRequestReview, RequestReview());
}

bool ReviewExecute::Running() const {
    return isRoutineRunning(kRequestReview);
}

engine::Routine ReviewExecute::RequestReview() {
    reviewManager = engine().service<engine::ReviewService>();
    if (!reviewManager) co_return;
    auto request = reviewManager->requestReviewFlow();
    while (!request->done) co_await engine::NextFrame{};
    // Leaves before the launch, so playReviewInfo is dereferenced only after a request without an
    // error.
    if (!request->error.empty()) co_return;
    playReviewInfo = request->info;
    auto launch = reviewManager->launchReviewFlow(*playReviewInfo);
    while (!launch->done) co_await engine::NextFrame{};
    playReviewInfo.reset();
}
