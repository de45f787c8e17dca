#pragma once
// A review service for tests: records the calls; a request answers with the info or the error set
// here, with the next frame; a launch stays open until finishLaunch() (or ends at once with
// `launchEndsAtOnce`).
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ReviewService.h"

namespace engine {

class Engine;

class ScriptedReviewService : public ReviewService {
public:
    explicit ScriptedReviewService(Engine& engine);

    std::string requestError;  // non-empty: requests fail with it
    bool launchEndsAtOnce = false;
    std::vector<std::string> calls;  // "requestReviewFlow", "launchReviewFlow <id>"

    std::shared_ptr<const ReviewOperation> requestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> launchReviewFlow(const ReviewInfo& info) override;
    // Ends the open launch (the player closed the review card).
    void finishLaunch();
    bool launchOpen() const { return launch_ && !launch_->done; }

private:
    Engine& engine_;
    std::shared_ptr<ReviewOperation> launch_;
    int nextId_ = 1;
};

}  // namespace engine
