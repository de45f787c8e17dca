// The crowd animator: hundreds of citizens share a few clip samplings per frame.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Builds a clip with a single track that moves just the Y of one part; the track's path picks the
// part.
std::shared_ptr<const AnimationClip> clip(const char* name, float len, bool loop, const char* path, Curve c) {
    AnimationClipData d;
    d.length = len;
    d.loop = loop;
    AnimationTrack tr;
    tr.path = path;
    tr.position.y = std::move(c);
    d.tracks = {tr};
    return std::make_shared<const AnimationClip>(name, d);
}

struct Crowd : ::testing::Test {
    Crowd() {
        auto& lib = ClipLibrary::of(t.engine);
        lib.add("Anim/Citizen/Idle", clip("Idle", 1.0f, true, "Body", Curve::linear(1.0f, 2.0f)));
        lib.add("Anim/Citizen/Run", clip("Run", 0.5f, true, "Legs", Curve::linear(0.0f, 0.5f)));
        lib.add("Anim/Citizen/Fall", clip("Fall", 1.0f, false, "Body", Curve::linear(1.0f, 0.0f)));
        AnimationSystem::of(t.scene()).setPoseCrowdsHeadless(true);  // the poses are what is tested
    }
    CrowdAnimator& citizen(int i) {
        auto& o = t.scene().createObject("Citizen" + std::to_string(i));
        // Kept inactive until the parts and the clip list are in place, since adding a component
        // to an active object runs its create and enable hooks at once.
        o.setActive(false);
        t.scene().createObject("Body", &o.transform()).transform().setLocalPosition({0, 1, 0});
        t.scene().createObject("Legs", &o.transform());
        auto& c = o.addComponent<CrowdAnimator>();
        c.clips = {"Anim/Citizen/Idle", "Anim/Citizen/Run", "Anim/Citizen/Fall"};
        o.setActive(true);
        return c;
    }
    static float bodyY(CrowdAnimator& c) { return c.transform().find("Body")->localPosition().y; }
    testing_support::TestEngine t;
};

}  // namespace

TEST_F(Crowd, HundredsOfInstancesShareAFewEvaluationsPerFrame) {
    std::vector<CrowdAnimator*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(&citizen(i));
    t.frames(2);
    AnimationSystem& sys = AnimationSystem::of(t.scene());
    EXPECT_EQ(sys.crowdInstances(), 300);
    EXPECT_EQ(sys.crowdEvaluations(), 8) << "one per phase bucket";
    // The first 150 move to Run, so two clips with 8 buckets apiece make 16 evaluations.
    for (int i = 0; i < 150; ++i) crowd[i]->play("Run");
    t.frames(1);
    EXPECT_EQ(sys.crowdEvaluations(), 16);
    // Members of one bucket pose alike; the buckets differ (the crowd does not march in step).
    EXPECT_FLOAT_EQ(bodyY(*crowd[160]), bodyY(*crowd[168]));
    // Indices 160 and 168 are 8 apart and share a bucket, while 161 is in the next. All three are
    // past the first 150 and so still play Idle, the clip that moves Body.
    EXPECT_NE(bodyY(*crowd[160]), bodyY(*crowd[161]));
}

TEST_F(Crowd, SwitchingClipsPutsTheOldClipsPartsBackToRest) {
    CrowdAnimator& c = citizen(0);
    t.seconds(0.3f);
    EXPECT_GT(bodyY(c), 1.0f);
    c.play(1);
    // Run moves Legs alone, so Body must return to its rest height of 1 within the call to play,
    // before another frame.
    EXPECT_FLOAT_EQ(bodyY(c), 1.0f);
    EXPECT_EQ(c.clipIndex(), 1);
}

TEST_F(Crowd, ClipsThatDoNotLoopShareByStartAndHoldTheirEnd) {
    CrowdAnimator& a = citizen(0);
    CrowdAnimator& b = citizen(1);
    t.frames(1);
    // Citizens 0 and 1 sit in different buckets for looping clips; starting Fall in the same frame
    // is what lets them share one evaluation.
    a.play("Fall");
    b.play("Fall");
    t.seconds(0.5f);
    EXPECT_NEAR(bodyY(a), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(bodyY(a), bodyY(b));
    EXPECT_EQ(AnimationSystem::of(t.scene()).crowdEvaluations(), 1);
    // 1.5 s in total is past Fall's 1 s, so the height stays at the last value, 0.
    t.seconds(1.0f);
    EXPECT_NEAR(bodyY(a), 0.0f, 1e-4f);
}

TEST_F(Crowd, OnlyCrowdsSomeoneCanSeeArePosed) {
    CrowdAnimator& near = citizen(0);
    CrowdAnimator& far = citizen(1);
    far.transform().setPosition({500, 0, 0});
    AnimationSystem& sys = AnimationSystem::of(t.scene());
    // With far at x = 500, the test passes it only if its radius exceeds 400; near, at 0, passes.
    sys.setViewTest([](const glm::vec3& centre, float radius) { return centre.x - radius < 100.0f; });
    t.seconds(0.3f);
    EXPECT_GT(bodyY(near), 1.0f);
    EXPECT_FLOAT_EQ(bodyY(far), 1.0f) << "out of view: left at rest";
    EXPECT_EQ(sys.crowdInstances(), 1);

    sys.setPoseCrowdsHeadless(false);  // a headless engine draws nothing
    t.frames(1);
    EXPECT_EQ(sys.crowdInstances(), 0);
    EXPECT_EQ(sys.crowdEvaluations(), 0);
}
