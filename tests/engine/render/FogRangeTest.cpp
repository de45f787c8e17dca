// Fog that follows the view: a camera pulled far back pushes the fog back by as much, so the ground
// it looks at is as clear as from a near camera; a near camera, or one that looks up, keeps it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSettings.h"

namespace {

TEST(FogRange, FollowsTheDistanceToTheGroundTheViewLooksAt) {
    engine::Environment env;
    env.fogStart = 90.0f;
    env.fogEnd = 320.0f;
    env.fogViewDistance = 35.0f;
    const glm::vec3 down45 = glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f));
    const struct {
        const char* what;
        glm::vec3 at, forward;
        float push;
    } cases[] = {
        {"a near camera keeps the fog", {0, 20, 0}, down45, 0.0f},
        {"a camera 100 m from the ground it sees", {0, 100 / std::sqrt(2.0f), 0}, down45, 65.0f},
        {"a camera looking at the horizon", {0, 80, 0}, {0, 0, 1}, 0.0f},
    };
    for (const auto& c : cases) {
        const glm::vec2 r = env.fogRange(c.at, c.forward);
        EXPECT_NEAR(r.x, 90.0f + c.push, 0.01f) << c.what;
        EXPECT_NEAR(r.y, 320.0f + c.push, 0.01f) << c.what;
    }
    env.fogViewDistance = 0.0f;
    EXPECT_EQ(env.fogRange({0, 200, 0}, down45), glm::vec2(90.0f, 320.0f)) << "off: fixed distances";
}

}  // namespace
