// The camera shake: the envelope of a shake over its fade-in and fade-out, the magnitude and the
// roughness, shakes on a moving camera that settle back exactly, and shakes behind a paused game.
#include <gtest/gtest.h>

#include <cmath>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/fx/CameraShaker.h"
#include "engine/fx/ReducedFlashes.h"

using engine::fx::CameraShaker;
using engine::fx::Shake;

namespace {

// A row gives the fade times, the age asked for and the envelope there. With 0.3 in and 0.3 out it
// rises to 1 at 0.3 and falls at once: at 0.45 it is (0.6 - 0.45) / 0.3 = 0.5. The shake is done
// from the moment its age reaches the sum of the two times, so one with both at 0 is done at age
// 0.
struct EnvelopeCase {
    float fadeIn, fadeOut, at, expected;
    bool done;
};

TEST(CameraShake, TheEnvelopeRisesOverTheFadeInAndFallsOverTheFadeOut) {
    const EnvelopeCase cases[] = {
        {0.3f, 0.3f, 0.0f, 0.0f, false},  {0.3f, 0.3f, 0.15f, 0.5f, false}, {0.3f, 0.3f, 0.3f, 1.0f, false},
        {0.3f, 0.3f, 0.45f, 0.5f, false}, {0.3f, 0.3f, 0.6f, 0.0f, true},   {0.3f, 0.3f, 5.0f, 0.0f, true},
        {0.0f, 0.5f, 0.0f, 1.0f, false},  {0.0f, 0.5f, 0.25f, 0.5f, false}, {0.2f, 0.0f, 0.1f, 0.5f, false},
        {0.0f, 0.0f, 0.0f, 0.0f, true},
    };
    for (const EnvelopeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.fadeIn << " out " << c.fadeOut << " at " << c.at);
        Shake s(1.0f, 5.0f, c.fadeIn, c.fadeOut, 7);
        s.advance(c.at);
        EXPECT_NEAR(s.envelope(), c.expected, 1e-4f);
        EXPECT_EQ(s.done(), c.done);
    }
}

TEST(CameraShake, MagnitudeScalesTheAmountAndRoughnessItsSpeed) {
    // The two differ only in magnitude, and b = 2 * a can hold at each step only because both
    // follow the same noise.
    Shake one(1.0f, 5.0f, 0.3f, 0.3f, 3), two(2.0f, 5.0f, 0.3f, 0.3f, 3);
    // How far the noise travels in each tenth of the plateau, for a slow and a rough shake.
    auto travel = [](float roughness) {
        // With no fade-in and a 10 s fade-out the envelope goes from 1 to 0.8 in the 2 s sampled,
        // so dividing by it never divides by 0 and leaves the noise alone.
        Shake s(1.0f, roughness, 0.0f, 10.0f, 3);
        float sum = 0.0f;
        glm::vec3 last = s.amount() / s.envelope();
        for (int i = 0; i < 200; ++i) {
            s.advance(0.01f);
            const glm::vec3 now = s.amount() / s.envelope();
            sum += glm::length(now - last);
            last = now;
        }
        return sum;
    };
    for (int i = 0; i < 30; ++i) {
        one.advance(0.02f);
        two.advance(0.02f);
        const glm::vec3 a = one.amount(), b = two.amount();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b[k], 2.0f * a[k], 1e-5f);
            EXPECT_LE(std::abs(a[k]), 1.0f + 1e-5f);
        }
    }
    EXPECT_GT(travel(10.0f), 3.0f * travel(1.0f));
    // Without this, noise that stands still at roughness 1 would satisfy the ratio above.
    EXPECT_GT(travel(1.0f), 0.0f);
}

struct ShakerTest : ::testing::Test {
    testing_support::TestEngine t;
    engine::GameObject& camera = t.scene().createObject("Camera");
    // Away from the origin, so that settling back here differs from being reset to 0.
    const glm::vec3 rest{0.0f, 7.4f, -15.5f};
    void SetUp() override {
        camera.transform().setLocalPosition(rest);
        t.frames(1);
    }
};

TEST_F(ShakerTest, AShakeMovesTheCameraWithinItsReachAndSettlesBackExactly) {
    CameraShaker& shaker = CameraShaker::on(camera);
    EXPECT_EQ(&CameraShaker::on(camera), &shaker) << "one shaker per object";
    shaker.shakeOnce(1.0f, 5.0f, 0.3f, 0.3f);
    float widest = 0.0f, turned = 0.0f;
    for (int i = 0; i < 30; ++i) {
        t.frames(1);
        const glm::vec3 d = camera.transform().localPosition() - rest;
        widest = std::max(widest, glm::length(d));
        turned = std::max(turned, glm::length(shaker.rotationOffset()));
        for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(d[k]), shaker.PositionInfluence[k] + 1e-4f);
    }
    // The limits in the loop would hold for a camera that never moved; these two checks prove it
    // did.
    EXPECT_GT(widest, 0.02f);
    EXPECT_GT(turned, 0.1f);
    t.seconds(0.2f);
    EXPECT_EQ(shaker.shakeCount(), 0u);
    const glm::vec3 p = camera.transform().localPosition();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], rest[k], 1e-4f);
    const glm::quat q = camera.transform().localRotation();
    // The camera was never turned, so it must end at the identity, whose w may be 1 or -1 because
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
}

TEST_F(ShakerTest, ShakesAddUpOnACameraThatSomethingElseMovesAndRunWhileTheGameIsPaused) {
    CameraShaker& shaker = CameraShaker::on(camera);
    t.engine.time().setTimeScale(0.0f);
    // These two last 0.6 s and 0.9 s. The checks come at 0.2, 0.65 and 1.05 s: both run, then one,
    // then none.
    shaker.shakeOnce(1.0f, 5.0f, 0.3f, 0.3f);
    shaker.shakeOnce(0.5f, 20.0f, 0.1f, 0.8f);
    EXPECT_EQ(shaker.shakeCount(), 2u);
    t.seconds(0.2f);
    EXPECT_GT(glm::length(shaker.positionOffset()), 0.0f) << "a paused game still shakes";
    // A camera move during the shake stays: the shaker moves by its offset alone.
    camera.transform().setLocalPosition(camera.transform().localPosition() + glm::vec3(2.0f, 0.0f, 0.0f));
    t.seconds(0.45f);
    EXPECT_EQ(shaker.shakeCount(), 1u) << "the first shake is over";
    t.seconds(0.4f);
    EXPECT_EQ(shaker.shakeCount(), 0u);
    const glm::vec3 p = camera.transform().localPosition();
    EXPECT_NEAR(p.x, rest.x + 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, rest.y, 1e-4f);
    EXPECT_NEAR(p.z, rest.z, 1e-4f);
    t.engine.time().setTimeScale(1.0f);
}

TEST_F(ShakerTest, DisablingTheShakerStopsItsShakesWhereTheCameraRests) {
    CameraShaker& shaker = CameraShaker::on(camera);
    shaker.shakeOnce(1.0f, 5.0f, 0.3f, 0.3f);
    t.seconds(0.25f);
    ASSERT_GT(glm::length(shaker.positionOffset()), 0.0f);
    shaker.setEnabled(false);
    EXPECT_EQ(shaker.shakeCount(), 0u);
    const glm::vec3 p = camera.transform().localPosition();
    // No frame runs after the disabling, so the offset must be taken off within setEnabled itself.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], rest[k], 1e-4f);
}

}  // namespace

TEST_F(ShakerTest, ReducedFlashesKeepTheCameraStill) {
    CameraShaker& shaker = CameraShaker::on(camera);
    engine::fx::ReducedFlashes::set(true);
    shaker.shakeOnce(1.0f, 5.0f, 0.3f, 0.3f);
    // Switched back before anything is checked: a count of 0 then shows that shakeOnce refused the
    // shake when called, and the setting, which belongs to no fixture, is not left on for later
    // tests.
    engine::fx::ReducedFlashes::set(false);
    EXPECT_EQ(shaker.shakeCount(), 0u);
    t.frames(5);
    EXPECT_EQ(camera.transform().localPosition(), rest);
    shaker.shakeOnce(1.0f, 5.0f, 0.3f, 0.3f);
    EXPECT_EQ(shaker.shakeCount(), 1u) << "full effects again";
}
