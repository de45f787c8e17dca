// The crowd's level of detail: only over its budget, only far from every focus point, and all back
// to full detail once the crowd fits again or it is turned off; far agents walk as fast and still
// avoid each other, stepped every few frames.
#include <gtest/gtest.h>

#include <vector>

#include "NavTestCity.h"
#include "engine/nav/detail/CrowdDetail.h"

namespace {

struct Crowd {
    engine::nav_detail::CrowdDetail detail;
    std::vector<glm::vec3> focus{{0, 30, 0}};  // height does not count
    std::vector<glm::vec3> at;
    std::vector<bool> far;
    std::vector<engine::nav_detail::Detail> level;
    int changes = 0;

    explicit Crowd(int n) : at(n), far(n, false), level(n, engine::nav_detail::Detail::Close) {
        engine::CrowdDetailSettings s;
        s.budget = 4;
        s.nearRadius = 10.0f;
        s.refreshFrames = 2;
        detail.setSettings(s);
        for (int i = 0; i < n; ++i) at[i] = {i < n / 2 ? 5.0f : 50.0f, 0, 0};
    }
    void frames(int count, int walking) {
        for (int f = 0; f < count; ++f)
            detail.update(
                focus, walking, [&](int i) { return at[i]; }, [&](int i) { return level[i]; },
                [&](int i, engine::nav_detail::Detail d) {
                    level[i] = d;
                    far[i] = d == engine::nav_detail::Detail::Far;
                    ++changes;
                });
    }
    void settings(void (*edit)(engine::CrowdDetailSettings&)) {
        engine::CrowdDetailSettings s = detail.settings();
        edit(s);
        detail.setSettings(s);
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

    over.settings([](engine::CrowdDetailSettings& s) { s.budget = 8; });  // the crowd fits again
    over.frames(1, 8);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(over.far[i]) << "agent " << i << " back to full detail at once";
}

TEST(CrowdDetail, AnyFocusPointKeepsItsSurroundingsDetailedAndOffMeansFullDetail) {
    Crowd c(8);
    c.focus.push_back({52, 0, 2});  // a second point among the far half
    c.at[6] = {50, 0, 40};          // but not near this one
    c.frames(2, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(c.far[i], i == 6) << "agent " << i;

    c.focus.clear();  // nothing watched: no agent is far from it
    c.frames(1, 8);
    EXPECT_FALSE(c.far[6]);

    c.focus = {{0, 0, 0}};
    c.settings([](engine::CrowdDetailSettings& s) { s.budget = 0; });
    c.frames(2, 8);
    EXPECT_TRUE(c.far[7]) << "a budget of 0 simplifies any crowd";
    c.settings([](engine::CrowdDetailSettings& s) { s.enabled = false; });
    c.frames(1, 8);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(c.far[i]) << "agent " << i << " with the detail turned off";
}

TEST(CrowdDetail, CloseNearOrFarByTheDistanceToTheNearestFocusPoint) {
    using engine::nav_detail::Detail;
    Crowd c(5);  // one over the budget of 4, so the detail is on
    c.settings([](engine::CrowdDetailSettings& s) { s.closeRadius = 4.0f; });
    c.at = {{3, 0, 0}, {0, 0, 4.5f}, {9, 0, 0}, {11, 0, 0}, {30, 0, 0}};
    c.frames(2, 5);
    EXPECT_EQ(c.level,
              (std::vector<Detail>{Detail::Close, Detail::Near, Detail::Near, Detail::Far, Detail::Far}));
    c.settings([](engine::CrowdDetailSettings& s) { s.closeRadius = 20.0f; });  // past the near radius
    c.frames(2, 5);
    EXPECT_EQ(c.level,
              (std::vector<Detail>{Detail::Close, Detail::Close, Detail::Close, Detail::Far, Detail::Far}));
}

// On the mesh of the test city: agents south of the building, the focus point north of it.
struct FarCity : nav_test::City {
    // nearRadius 80: the agents below are near, not far, and beyond the close radius.
    explicit FarCity(bool detailOn, float nearRadius = 10.0f) {
        EXPECT_TRUE(nav.build(nav_test::citySettings()));
        engine::CrowdDetailSettings d;
        d.enabled = detailOn;
        d.budget = 0;
        d.nearRadius = nearRadius;
        d.closeRadius = 5.0f;
        d.nearUpdateEvery = 2;
        d.refreshFrames = 1;
        d.farUpdateEvery = 2;
        nav.setCrowdDetail(d);
        nav.setFocusPoints({{0, 0, 20}});
    }
};

// Far, or near beyond the close radius: stepped every other frame either way.
class PacedWalk : public ::testing::TestWithParam<float> {};

TEST_P(PacedWalk, AnAgentSteppedEveryOtherFrameStillWalksSmoothlyAtItsOwnSpeed) {
    FarCity far(true, GetParam()), full(false);
    auto& a = far.agent("Far", {-20, 0, -20});
    auto& b = full.agent("Full", {-20, 0, -20});
    a.setDestination({20, 0, -20});
    b.setDestination({20, 0, -20});
    far.t.seconds(1);
    full.t.seconds(1);
    ASSERT_EQ(far.nav.farAgentCount(), GetParam() < 20.0f ? 1 : 0);
    const float perFrame = a.speed() * far.t.engine.time().fixedDeltaTime();
    float shortest = 1e9f, longest = 0.0f;
    for (int f = 0; f < 60; ++f) {
        glm::vec3 before = a.transform().position();
        far.t.frames(1);
        const float d = glm::distance(before, a.transform().position());
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    full.t.seconds(1);
    EXPECT_GT(shortest, 0.8f * perFrame) << "it moves on the frames between its steps too";
    EXPECT_LT(longest, 1.2f * perFrame) << "no jump of two frames at a step";
    EXPECT_NEAR(glm::length(a.velocity()), a.speed(), 0.1f) << "the velocity told is the real one";
    EXPECT_NEAR(a.transform().position().x, b.transform().position().x, 0.1f) << "as far as at full detail";

    far.nav.setFocusPoints({a.transform().position()});  // the monster comes to it
    far.t.frames(1);
    EXPECT_EQ(far.nav.farAgentCount(), 0);
    EXPECT_NEAR(glm::length(a.velocity()), a.speed(), 0.1f) << "no burst of speed back at full detail";
    far.t.seconds(12);
    EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(20, 0, -20)), 0.5f);
}
INSTANTIATE_TEST_SUITE_P(FarAndNear, PacedWalk, ::testing::Values(10.0f, 80.0f));

TEST(CrowdDetailWalk, FarAgentsHeadOnStillStepAsideAndPass) {
    FarCity c(true);
    auto& a = c.agent("East", {-20, 0, -20});
    auto& b = c.agent("West", {20, 0, -20});
    a.setDestination({20, 0, -20});
    b.setDestination({-20, 0, -20});
    float closest = 100.0f;
    for (int f = 0; f < 60 * 20; ++f) {
        c.t.frames(1);
        ASSERT_EQ(c.nav.farAgentCount(), 2);
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, 0.8f) << "they never walk through each other";
    EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(20, 0, -20)), 0.5f);
    EXPECT_LT(glm::distance(b.transform().position(), glm::vec3(-20, 0, -20)), 0.5f);
}

}  // namespace
