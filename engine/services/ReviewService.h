#pragma once
// The in-app review service of the platform: ask for a review flow, then launch it with the info
// that came back. Each step is an operation that completes later, on the main thread; callers poll
// it (a timed routine waits until `done`). Whether a review is really shown is the platform's call,
// and the app is never told what the player answered.
//
// Implementations: DesktopReviewService (a small panel of its own), ScriptedReviewService (tests).
#include <memory>
#include <string>

namespace engine {

struct ReviewInfo {
    int id = 0;  // which request the info belongs to
};

struct ReviewOperation {
    bool done = false;
    std::string error;  // set when it failed
    ReviewInfo info;    // a request's result
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Done with the info a launch needs, or an error (a flow already on screen).
    virtual std::shared_ptr<const ReviewOperation> requestReviewFlow() = 0;
    // Done when the flow has ended (shown and closed, or not shown at all).
    virtual std::shared_ptr<const ReviewOperation> launchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
