/*
 * Drives the player's movement frame by frame and checks position, direction, blocking and timed
 * speed changes. The setup places one player at height 5 with a base speed of 6, and each test
 * feeds it either key events or a steering override. No ground is created, so a drop in height
 * shows that the movement code ran. Timed effects are checked just before and just after the
 * moment they should end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "MonsterFixture.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"
#include "engine/physics/CharacterController.h"
#include "monsters/DinoPlayerMovement.h"

namespace {

class MovementTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        engine::GameObject& o = scene().createObject("Player");
        o.transform().setPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        controller = &o.addComponent<engine::CharacterController>();
        DinoProfile& p = o.addComponent<DinoProfile>();
        p.SetUserInfo(user(0), config(0, 10), 0);
        profile_ = &p;
        movement = &o.addComponent<DinoPlayerMovement>();
        // The controller is linked by hand here, and the base speed follows; timed speed changes
        // are worked out from that speed and return to it.
        movement->Controller = controller;
        movement->InitSpeed(6.0f);
        player = &o;
    }
    // The event is only queued, so it has no effect until a frame runs.
    void key(engine::Key k, bool down) { engine::Input::get().queueEvent(engine::synthetic::key(k, down)); }
    glm::vec3 at() const { return player->transform().position(); }

    engine::GameObject* player = nullptr;
    engine::CharacterController* controller = nullptr;
    DinoProfile* profile_ = nullptr;
    DinoPlayerMovement* movement = nullptr;
};

TEST_F(MovementTest, StandsStillUntilTheFirstInputThenKeepsRunningAfterRelease) {
    test.frames(10);
    EXPECT_EQ(at(), glm::vec3(0.0f, 5.0f, 0.0f));  // no device yet: not even the fall

    key(engine::Key::D, true);
    test.frames(10);
    // The position is read before the next frame handles the release, so it marks the last point
    // reached with the key down.
    key(engine::Key::D, false);
    const glm::vec3 released = at();
    EXPECT_GT(released.x, 0.5f);
    EXPECT_NEAR(released.z, 0.0f, 1e-3f);

    test.frames(30);  // let go: it keeps its last direction
    EXPECT_GT(at().x, released.x + 2.0f);
    EXPECT_EQ(movement->LastInput(), glm::vec2(1.0f, 0.0f));
    EXPECT_LT(at().y, 5.0f);  // gravity acts while it moves
    // The body turns toward the stick: +x is 90 degrees about the vertical axis.
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST_F(MovementTest, ASmallDeflectionCountsAsReleased) {
    movement->SetSteeringOverride(glm::vec2(0.0f, 1.0f));
    test.frames(5);
    // The length is about 0.078, so the last real direction, +z, stays in force. Were the small
    // input used, x would drift.
    movement->SetSteeringOverride(glm::vec2(0.06f, 0.05f));  // below 0.1
    const glm::vec3 before = at();
    test.frames(20);
    EXPECT_GT(at().z, before.z + 1.0f);
    EXPECT_NEAR(at().x, before.x, 1e-3f);
    EXPECT_EQ(movement->LastInput(), glm::vec2(0.0f, 1.0f));
}

TEST_F(MovementTest, BlockedOrDeadMonstersAreNotMovedAtAll) {
    movement->SetSteeringOverride(glm::vec2(1.0f, 0.0f));
    test.frames(2);
    movement->Stop(true);
    glm::vec3 before = at();
    test.frames(20);
    EXPECT_EQ(at(), before);  // no gravity either

    movement->Stop(false);
    // Death blocks on its own: the stop has just been lifted, so only the flag can hold the
    // monster in place.
    profile_->IsDeath = true;
    before = at();
    test.frames(20);
    EXPECT_EQ(at(), before);
}

TEST_F(MovementTest, TheFirstPushBackReleasesWhileTheSecondSlideRuns) {
    // Each push blocks movement and schedules its own release. The second push starts 0.2 s later
    // and does not cancel the first release, so the block ends while the second slide is only 0.12
    // s old.
    movement->MoveTween(at() - glm::vec3(0, 0, 1.1f));
    EXPECT_TRUE(movement->IsStopped());
    test.seconds(0.2f);
    movement->MoveTween(at() - glm::vec3(0, 0, 1.1f));
    test.seconds(0.12f);  // 0.32 s after the first push
    EXPECT_FALSE(movement->IsStopped());

    test.seconds(0.3f);          // the second push's own release has run too
    movement->StopByTime(0.0f);  // no time: blocked until released by hand
    test.seconds(1.0f);
    EXPECT_TRUE(movement->IsStopped());
    movement->Stop(false);
    EXPECT_FALSE(movement->IsStopped());
}

TEST_F(MovementTest, ALaterTimedSpeedChangeReplacesTheEarlierOne) {
    // Percentages apply to the base speed of 6: 50 gives 9, and the later 20 gives 7.2, not 10.8
    // as it would if it built on the boosted speed.
    movement->SetSpeedMovementByPercent(50, 5.0f);
    EXPECT_FLOAT_EQ(movement->SpeedMovement, 9.0f);
    test.seconds(3.0f);
    movement->SetSpeedMovementByPercent(20, 5.0f);
    EXPECT_FLOAT_EQ(movement->SpeedMovement, 7.2f);
    // Now 5.5 s after the first change and 2.5 s after the second. The next wait brings the second
    // to 5.1 s, past its 5 s, and the speed returns to 6.
    test.seconds(2.5f);  // past the first item's end: its reset no longer runs
    EXPECT_FLOAT_EQ(movement->SpeedMovement, 7.2f);
    test.seconds(2.6f);
    EXPECT_FLOAT_EQ(movement->SpeedMovement, 6.0f);

    movement->SetSpeedMovementDirect(2.0f, 0.0f);  // no time: stays
    test.seconds(10.0f);
    EXPECT_FLOAT_EQ(movement->SpeedMovement, 2.0f);
}

}  // namespace
