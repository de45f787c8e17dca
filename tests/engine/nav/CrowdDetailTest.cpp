// The crowd's level of detail: only over its budget, only far from the camera, and all back to
// full detail once the crowd fits again.
#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "engine/core/Scene.h"
#include "engine/nav/detail/CrowdDetail.h"

namespace {

struct Crowd {
    testing_support::TestEngine t;
    engine::GameObject& camera = t.scene().createObject("Camera");
    engine::nav_detail::CrowdDetail detail;
    std::vector<glm::vec3> at;
    std::vector<bool> far;
    int changes = 0;

    explicit Crowd(int n) : at(n), far(n, false) {
        engine::nav_detail::CrowdDetailTuning tune;
        tune.budget = 4;
        tune.nearRadius = 10.0f;
        tune.refreshFrames = 2;
        detail.setTuning(tune);
        camera.transform().setPosition({0, 30, 0});  // height does not count
        for (int i = 0; i < n; ++i) at[i] = {i < n / 2 ? 5.0f : 50.0f, 0, 0};
    }
    void frames(int count, int walking) {
        for (int f = 0; f < count; ++f)
            detail.update(
                &camera, walking, [&](int i) { return at[i]; }, [&](int i) { return static_cast<bool>(far[i]); },
                [&](int i, bool v) {
                    far[i] = v;
                    ++changes;
                });
    }
};

TEST(CrowdDetail, FarAgentsAreSimplifiedOnlyWhileTheCrowdIsOverBudget) {
    Crowd within(4);
    within.frames(4, 4);
    EXPECT_EQ(within.changes, 0) << "a crowd within budget keeps full detail";

    Crowd over(8);
    over.frames(2, 8);  // every agent looked at once in two frames
    for (int i = 0; i < 8; ++i) EXPECT_EQ(over.far[i], i >= 4) << "agent " << i;
    const int changes = over.changes;
    over.frames(4, 8);
    EXPECT_EQ(over.changes, changes) << "no change, no update";

    over.at[7] = {3, 0, 3};  // walked up to the camera
    over.frames(2, 8);
    EXPECT_FALSE(over.far[7]);

    auto roomier = over.detail.tuning();
    roomier.budget = 8;  // the crowd fits again: everyone is back to full detail at once
    over.detail.setTuning(roomier);
    over.frames(1, 8);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(over.far[i]) << "agent " << i;
}

}  // namespace
