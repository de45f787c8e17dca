// The animator as a monster uses it: bool and trigger parameters, transitions with cross-fades,
// exit times, direct play, clips moving parts by path, and clips loaded from content files.
#include <gtest/gtest.h>

#include <fstream>

#include "TestEngine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// A monster: body with a leg and a jaw. Idle bobs the body, Run swings the leg, Bite opens the jaw
// once, Die tips the body over and stays.
const char* kMonster = R"({"name": "Monster", "children": [
    {"name": "Body", "position": [0, 1, 0], "children": [{"name": "Jaw", "position": [0, 0.5, 0.5]}]},
    {"name": "Leg", "position": [0.3, 0, 0]}],
  "components": [{"type": "Animator",
    "Parameters": [{"Name": "IsRun", "Type": "Bool"}, {"Name": "IsBite", "Type": "Bool"},
                   {"Name": "Death", "Type": "Trigger"}],
    "States": [
      {"Name": "Idle", "Tracks": [{"Path": "Body", "Position": {"Y": [[0, 1], [0.5, 1.2], [1, 1]]}}]},
      {"Name": "Run", "Length": 0.4, "Tracks": [{"Path": "Leg", "Rotation": {"X": {"keys": [[0, -30], [0.2, 30], [0.4, -30]], "smooth": false}}}]},
      {"Name": "Bite", "Loop": false, "Tracks": [{"Path": "Body/Jaw", "Rotation": {"X": [[0, 0], [0.3, 40]]}}]},
      {"Name": "Die", "Loop": false, "Tracks": [{"Path": "Body", "Rotation": {"Z": [[0, 0], [0.5, 90]]}}]}],
    "Transitions": [
      {"From": "Idle", "To": "Run", "When": ["IsRun"], "Duration": 0},
      {"From": "Run", "To": "Idle", "When": ["!IsRun"], "Duration": 0.2},
      {"From": "Idle", "To": "Bite", "When": ["IsBite"], "Duration": 0},
      {"From": "Run", "To": "Bite", "When": ["IsBite"], "Duration": 0},
      {"From": "Bite", "To": "Idle", "ExitTime": 1, "Duration": 0},
      {"From": "Any", "To": "Die", "When": ["Death"], "Duration": 0}]}]})";

// Members are built in the order they are declared: the engine first, then the monster in its
// scene, then the references into it, so t must stay on top. Paths given to find start below the
// monster, which is why the jaw is reached as Body/Jaw.
struct AnimatorFixture : ::testing::Test {
    testing_support::TestEngine t;
    GameObject& monster = Template::parse("Monsters/Test", kMonster)->instantiate(t.scene());
    Animator& anim = *monster.getComponent<Animator>();
    Transform& body = *monster.transform().find("Body");
    Transform& leg = *monster.transform().find("Leg");
    Transform& jaw = *monster.transform().find("Body/Jaw");
};

}  // namespace

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndClipsMoveParts) {
    t.frames(1);
    EXPECT_EQ(anim.currentState(), "Idle");
    // Idle's Y curve has its middle key at 0.5 s, so the body should be near 1.2; the tolerance
    // takes up the frame that already ran.
    t.seconds(0.5f);
    EXPECT_NEAR(body.localPosition().y, 1.2f, 0.02f);
    EXPECT_NEAR(body.localPosition().x, 0.0f, 1e-6f) << "unanimated axes keep their rest values";
    EXPECT_NEAR(jaw.localPosition().z, 0.5f, 1e-6f);
}

TEST_F(AnimatorFixture, BoolParametersDriveTransitionsBothWays) {
    t.frames(1);
    anim.setBool("IsRun", true);
    t.frames(1);
    EXPECT_EQ(anim.currentState(), "Run");
    t.seconds(0.2f);
    EXPECT_NEAR(leg.localEulerAngles().x, 30.0f, 2.0f);
    anim.setBool("IsRun", false);
    // Run to Idle fades over 0.2 s. currentState names the target as soon as the fade starts,
    // while isInTransition stays true until it is over; the 0.3 s below outlasts it.
    t.frames(1);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.isInTransition());
    t.seconds(0.3f);
    EXPECT_FALSE(anim.isInTransition());
    EXPECT_NEAR(leg.localEulerAngles().x, 0.0f, 1e-3f)
        << "a part the new state does not move returns to rest";
}

TEST_F(AnimatorFixture, CrossFadeBlendsFromTheOldPose) {
    t.frames(1);
    // The second argument is a share of the clip, not seconds: 0.5 of Run's 0.4 s is 0.2 s, the
    // key at 30. play applies the pose itself, since no frame runs before the check.
    anim.play("Run", 0.5f);  // leg at +30
    EXPECT_NEAR(leg.localEulerAngles().x, 30.0f, 0.5f);
    anim.crossFade("Idle", 1.0f);
    // The fade starts from the pose held at that moment: half of 30 and half of the rest value 0
    // give 15. Had Run kept going, it would stand 0.3 s into its loop, where the leg crosses 0,
    // and the blend would give 0.
    t.seconds(0.5f);
    EXPECT_NEAR(leg.localEulerAngles().x, 15.0f, 1.5f) << "half way back to rest";
}

TEST_F(AnimatorFixture, ExitTimeReturnsAfterTheClip) {
    t.frames(1);
    anim.setBool("IsBite", true);
    t.frames(1);
    EXPECT_EQ(anim.currentState(), "Bite");
    // Cleared so that Idle does not go straight back into Bite once the clip is over; leaving Bite
    // needs no parameter, just its exit time.
    anim.setBool("IsBite", false);
    // Bite's last key is at 0.3 s: 0.15 s is inside the clip, with the jaw on its way to 40, and
    // the further 0.25 s makes 0.4 s, past the end.
    t.seconds(0.15f);
    EXPECT_EQ(anim.currentState(), "Bite") << "waits for the clip to end";
    EXPECT_GT(jaw.localEulerAngles().x, 5.0f);
    t.seconds(0.25f);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_NEAR(jaw.localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, TriggerFiresOnceFromAnyStateAndIsConsumed) {
    t.frames(1);
    anim.setBool("IsRun", true);
    t.frames(1);
    // Run has no transition of its own to Die, so the one from Any must take it.
    anim.setTrigger("Death");
    t.frames(1);
    EXPECT_EQ(anim.currentState(), "Die");
    EXPECT_FALSE(anim.getBool("Death")) << "consumed";
    t.seconds(1.0f);
    EXPECT_EQ(anim.currentState(), "Die") << "Any -> Die does not fire again into itself";
    EXPECT_NEAR(body.localEulerAngles().z, 90.0f, 0.5f) << "a clip that does not loop holds its end";
}

TEST_F(AnimatorFixture, DirectPlayAndReEnableResets) {
    t.frames(1);
    anim.play("Die");
    t.seconds(0.5f);
    EXPECT_EQ(anim.currentState(), "Die");
    anim.setBool("IsRun", true);
    monster.setActive(false);  // back to the pool
    monster.setActive(true);
    // No frame has run since the object came back, so state, parameters and pose must be reset by
    // the switch itself; a leftover IsRun would send the next user of the object into Run.
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FALSE(anim.getBool("IsRun"));
    EXPECT_NEAR(body.localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, UnknownNamesAreReportedOnce) {
    t.frames(1);
    LogCapture log;
    anim.setBool("IsRn", true);
    anim.setBool("IsRn", true);
    anim.play("Fly");
    // The two calls with IsRn count as one error and Fly as the second.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.hasError("IsRn"));
    EXPECT_TRUE(log.hasError("Fly"));
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(AnimatorFixture, PausedGameStopsTheAnimation) {
    t.frames(1);
    anim.play("Run");
    t.engine.time().setTimeScale(0.0f);
    float before = leg.localEulerAngles().x;
    t.seconds(0.3f);
    EXPECT_NEAR(leg.localEulerAngles().x, before, 1e-4f);
}

TEST(AnimatorContent, ControllerAndClipsFromFilesAndBadContentFailsLoudly) {
    testing_support::TempDir content;
    std::filesystem::create_directories(content.path() / "Anim");
    std::ofstream(content.path() / "Anim/Wave.json")
        << R"({"Length": 1, "Tracks": [{"Path": "Arm", "Rotation": {"Z": [[0, 0], [0.5, 60], [1, 0]]}}]})";
    std::ofstream(content.path() / "Anim/Citizen.json")
        << R"({"Parameters": [{"Name": "IsRun", "Type": "Bool"}], "States": [{"Name": "Idle"}, {"Name": "Wave", "Clip": "Anim/Wave"}],
              "Transitions": [{"From": "Idle", "To": "Wave", "When": ["IsRun"], "Duration": 0}]})";
    std::ofstream(content.path() / "Anim/Broken.json") << R"({"Length": "long"})";
    testing_support::TestEngine t(content.str());
    GameObject& a = t.scene().createObject("A");
    Transform& arm = t.scene().createObject("Arm", &a.transform()).transform();
    auto& anim = a.addComponent<Animator>();
    anim.controllerPath = "Anim/Citizen";
    // addComponent returned before the path was set, so the controller is found later than the
    // component's creation. Wave can be reached only if this value, set before the first frame, is
    // kept.
    anim.setBool("IsRun", true);
    t.seconds(0.5f);
    EXPECT_EQ(anim.currentState(), "Wave");
    EXPECT_NEAR(arm.localEulerAngles().z, 60.0f, 2.0f);

    GameObject& b = t.scene().createObject("B");
    auto& broken = b.addComponent<Animator>();
    AnimatorState state;
    state.name = "S";
    state.clip = "Anim/Broken";
    broken.inlineController.states = {state};
    try {
        // The bad clip is reported by an exception out of play, not by a log line as an unknown
        // state name is.
        broken.play("S");
        FAIL() << "a malformed clip is a content error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Length"), std::string::npos) << e.what();
    }
}
