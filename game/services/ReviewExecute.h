#pragma once
// Runs the platform's in-app review flow as a timed routine: ask for a flow, launch it with the
// info that came back, and wait for its end. An error from the request ends the flow quietly.
//
// Content: {"type": "ReviewExecute"}
#include <memory>
#include <optional>

#include "core/SingletonGame.h"
#include "engine/core/Routine.h"
#include "engine/services/ReviewService.h"

class ReviewExecute : public Tavrik::SingletonGame<ReviewExecute> {
public:
    // The service of this request (the phone's review manager is made anew for each).
    engine::ReviewService* reviewManager = nullptr;
    // The info of the running request; cleared at its end.
    std::optional<engine::ReviewInfo> playReviewInfo;

    // Throws std::runtime_error when there is no review service.
    void StartRequestReview();
    bool Running() const;

private:
    engine::Routine RequestReview();
};
