// Whole matches on the shipped content: the camera frames the monster at every size, and the match
// plays the same whatever the drawing rate.
#include <gtest/gtest.h>

#include <string>

#include "MatchFixture.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/VumSave.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/render/Camera.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoInfoHead.h"
#include "monsters/DinoProfile.h"

namespace {

class MatchFeelTest : public MatchFixture {};

// The screen minus the top panels (mission, pause) and the bottom band (banner, joystick), as
// fractions of the phone-portrait screen.
constexpr float kSafeTop = 0.16f, kSafeBottom = 0.88f, kSafeSide = 0.04f;

TEST_F(MatchFeelTest, TheCameraKeepsTheGrownMonsterInsideTheSafeArea) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    MatchOptions options;
    options.Level = 47;  // a dense city and a long mission (eat 90)
    options.Autoplay = true;
    MatchRunner runner(t.engine, options);
    ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
    GameManager& gm = *t.scene().findObjectOfType<GameManager>();
    t.seconds(3.0f);  // the bot closes the mission popup
    DinoController& dino = *gm.Dino;
    DinoProfile& profile = *dino.DinoProfile;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    for (int level : {1, 10, 20, 25}) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (profile.CurrentLevel < level) profile.NextLevel(level - profile.CurrentLevel);
        t.seconds(3.0f);  // zoom tween and rig easing settle
        ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
        const engine::Camera* cam = engine::Camera::main(t.scene());
        ASSERT_TRUE(cam);
        const engine::Transform& body = dino.transform();
        const engine::BoxCollider& box = *dino.gameObject().getComponent<engine::BoxCollider>();
        const float scale = body.localScale().x;
        const glm::vec3 half = box.size() * 0.5f * scale;
        // Feet, flanks and the head label over the monster.
        std::vector<std::pair<const char*, glm::vec3>> points = {
            {"feet", body.position()},
            {"left flank", body.position() - body.right() * half.x + glm::vec3(0, half.y, 0)},
            {"right flank", body.position() + body.right() * half.x + glm::vec3(0, half.y, 0)},
            {"head label", dino.InfoHead->transform().position()},
        };
        for (const auto& [name, world] : points) {
            const glm::vec3 p = cam->worldToScreen(world);
            EXPECT_GT(p.z, 0.0f) << name;
            EXPECT_GE(p.x, kSafeSide * w) << name;
            EXPECT_LE(p.x, (1.0f - kSafeSide) * w) << name;
            EXPECT_GE(p.y, kSafeTop * h) << name;
            EXPECT_LE(p.y, kSafeBottom * h) << name;
        }
        // And it is not lost in the distance: its label stands well above its feet on screen.
        EXPECT_GT(cam->worldToScreen(body.position()).y - cam->worldToScreen(points[3].second).y, 0.1f * h);
    }
}

// Frames of 1/20, 1/30 and 1/60 s run through the window's fixed-step clock: the same seed plays the
// same match, eaten meal for eaten meal.
TEST_F(MatchFeelTest, TheSameSeedPlaysTheSameMatchAtTwentyThirtyAndSixtyFramesASecond) {
    std::vector<std::string> lines;
    for (int fps : {20, 30, 60}) {
        VumSave::Unload();
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 11);
        MatchOptions options{.Level = 1, .Autoplay = true, .TimeLimit = 30.0f, .QuitAtEnd = false};
        MatchRunner runner(t.engine, options);
        engine::FixedStepClock clock(t.engine.time().fixedDeltaTime());
        int steps = 0;
        while (!runner.Finished() && steps < 60 * 60) {
            const int n = clock.advance(1.0 / fps);
            EXPECT_EQ(n, 60 / fps);
            for (int i = 0; i < n; ++i, ++steps) t.engine.step(clock.step());
            t.engine.draw();
        }
        lines.push_back(runner.Summary().Line());
    }
    EXPECT_NE(lines[0].find("eaten"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0], lines[2]);
}

}  // namespace
