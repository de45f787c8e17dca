/*
 * Checks tweens by running them in a live test engine: a test starts one, lets t.seconds() advance
 * the clock, then reads the value it should have written. Steps within a test share one object, so
 * later tweens start from where earlier ones left it. Kills go through the engine's tween manager
 * and name the target by id. Path sampling and the ease functions are checked as plain calls,
 * without an engine.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace {

using namespace engine;

struct Fader : Component {
    float a = 1.0f;
    float alpha() const { return a; }
    void setAlpha(float v) { a = v; }
};

class TweenTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    // Must stay below t: members are built in declaration order, and this initializer already uses
    // the engine's scene.
    GameObject& obj = t.scene().createObject("T");
};

TEST_F(TweenTest, EndValuesAndTimingForEachKind) {
    Transform& tr = obj.transform();
    bool done = false;
    tween::move(tr, {10, 0, 0}, 1.0f).ease(Ease::Linear).onComplete([&] { done = true; });
    t.seconds(0.5f);
    EXPECT_NEAR(tr.position().x, 5.0f, 0.2f);
    EXPECT_FALSE(done);
    t.seconds(0.55f);
    EXPECT_FLOAT_EQ(tr.position().x, 10.0f);
    EXPECT_TRUE(done);

    // Three tweens share one target and run side by side, each on its own property. The axis tween
    // writes y alone, so x keeps the 10 from the move above.
    tween::scale(tr, 3.0f, 0.5f);
    tween::rotate(tr, {0, 90, 0}, 0.5f);
    tween::moveLocalAxis(tr, 1, 4.0f, 0.5f);
    t.seconds(0.6f);
    EXPECT_NEAR(tr.localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(tr.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 10.0f) << "an axis tween leaves the other axes";

    auto& f = obj.addComponent<Fader>();
    tween::fade(f, 0.0f, 0.25f);
    t.seconds(0.3f);
    EXPECT_FLOAT_EQ(f.a, 0.0f);
}

TEST_F(TweenTest, DelayCapturesTheStartValueWhenItBegins) {
    Transform& tr = obj.transform();
    tween::moveLocalAxis(tr, 0, 2.0f, 1.0f).delay(0.5f).ease(Ease::Linear);
    t.seconds(0.25f);
    tr.setLocalPosition({1, 0, 0});  // moved during the delay: the tween starts from here
    // The first 0.25 s uses up the delay, and 0.5 s of the 1 s tween follows: halfway from 1 to 2
    // is 1.5. A start value captured at creation, 0, would give 1.0 here.
    t.seconds(0.25f + 0.5f);
    EXPECT_NEAR(tr.localPosition().x, 1.5f, 0.05f);
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 2.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileThePauseHoldsGameTime) {
    Transform& tr = obj.transform();
    t.engine.time().setTimeScale(0.0f);
    tween::scale(tr, 2.0f, 0.3f).unscaled();
    tween::moveLocalAxis(tr, 0, 5.0f, 0.3f);  // game time: frozen
    t.seconds(0.4f);
    EXPECT_FLOAT_EQ(tr.localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 0.0f);
}

TEST_F(TweenTest, KillByTargetAndTargetDestruction) {
    Transform& tr = obj.transform();
    bool completed = false;
    tween::move(tr, {5, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    t.seconds(0.2f);
    t.engine.tweens().killTarget(tr.id());
    float x = tr.position().x;
    t.seconds(1.0f);
    EXPECT_EQ(tr.position().x, x);
    EXPECT_FALSE(completed);

    tween::move(tr, {7, 0, 0}, 1.0f).onComplete([&] { completed = true; });
    // No time passes between start and kill, so both the 7 and the callback can come only from the
    // kill itself.
    t.engine.tweens().killTarget(tr.id(), true);
    EXPECT_FLOAT_EQ(tr.position().x, 7.0f) << "kill with complete jumps to the end";
    EXPECT_TRUE(completed);

    tween::scale(tr, 9.0f, 1.0f);
    obj.destroy();
    // Shorter than the 1 s scale tween, so a count of 0 means the destroyed target took its tween
    // along, not that it ran out.
    t.seconds(0.5f);
    EXPECT_EQ(t.engine.tweens().count(), 0u);
}

TEST_F(TweenTest, ManyTargetsKeepTheirOwnTweensThroughKillsAndFinishes) {
    TweenManager& tweens = t.engine.tweens();
    std::vector<Transform*> crowd;
    for (int i = 0; i < 50; ++i) crowd.push_back(&t.scene().createObject("C").transform());
    std::vector<TweenHandle> handles;
    for (Transform* c : crowd) {
        handles.push_back(tween::moveLocalAxis(*c, 0, 4.0f, 1.0f));
        tween::scale(*c, 2.0f, 0.1f);  // finishes first and leaves
    }
    // By now the 0.1 s scale tweens are gone and the 1 s moves still run, so a target must count
    // as tweening while one of its tweens is left.
    t.seconds(0.2f);
    for (size_t i = 0; i < crowd.size(); ++i) EXPECT_TRUE(tweens.isTweening(crowd[i]->id())) << i;
    tweens.killTarget(crowd[7]->id());
    EXPECT_FALSE(tweens.isTweening(crowd[7]->id()));
    EXPECT_FALSE(handles[7].active());
    EXPECT_TRUE(handles[8].active()) << "a neighbour's tween goes on";
    // A completion that starts the next tween on the same target: killTarget ends only what was there.
    bool chained = false;
    tween::moveLocalAxis(*crowd[3], 1, 1.0f, 1.0f).onComplete([&] {
        chained = true;
        tween::moveLocalAxis(*crowd[3], 2, 3.0f, 0.5f);
    });
    // Completes both the x and the y tween of this target. The callback adds the z tween while the
    // kill is still under way, and that one must survive it.
    tweens.killTarget(crowd[3]->id(), true);
    EXPECT_TRUE(chained);
    EXPECT_TRUE(tweens.isTweening(crowd[3]->id())) << "the chained tween runs";
    t.seconds(1.0f);
    EXPECT_FLOAT_EQ(crowd[3]->localPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(crowd[20]->localPosition().x, 4.0f);
    EXPECT_EQ(tweens.count(), 0u);
    for (Transform* c : crowd) EXPECT_FALSE(tweens.isTweening(c->id()));
}

TEST_F(TweenTest, LoopsYoyoCustomCurveAndPath) {
    Transform& tr = obj.transform();
    int loops = 0;
    // Two legs of 0.5 s, 0 to 1 and back to 0. The callback belongs to the whole run, so the
    // counter ends at 1, not 2.
    tween::moveLocalAxis(tr, 0, 1.0f, 0.5f).ease(Ease::Linear).loops(2, LoopType::Yoyo).onComplete([&] {
        ++loops;
    });
    t.seconds(0.5f);
    EXPECT_NEAR(tr.localPosition().x, 1.0f, 0.05f);
    t.seconds(0.55f);
    EXPECT_NEAR(tr.localPosition().x, 0.0f, 1e-4f) << "a yoyo's second leg returns";
    EXPECT_EQ(loops, 1);

    // A curve that peaks in the middle and comes back.
    tween::moveLocalAxis(tr, 1, 2.0f, 1.0f).curve(Curve({{0, 0}, {0.5f, 1}, {1, 0}}, false));
    t.seconds(0.5f);
    EXPECT_NEAR(tr.localPosition().y, 2.0f, 0.1f);
    t.seconds(0.55f);
    EXPECT_NEAR(tr.localPosition().y, 0.0f, 1e-4f);

    auto& plane = t.scene().createObject("Plane");
    // Four sides of 10 in 4 s make 10 units a second, so 1 s reaches (10, 10, 0) and 4 s the start
    // again.
    tween::path(plane.transform(), {{0, 10, 0}, {10, 10, 0}, {10, 10, 10}, {0, 10, 10}}, 4.0f).loops(-1);
    t.seconds(1.0f);  // a quarter of the closed loop: at the first corner
    EXPECT_NEAR(glm::distance(plane.transform().position(), glm::vec3(10, 10, 0)), 0.0f, 0.3f);
    EXPECT_NEAR(plane.transform().forward().x, 1.0f, 0.05f) << "it faces along the path";
    t.seconds(3.0f);
    EXPECT_NEAR(glm::distance(plane.transform().position(), glm::vec3(0, 10, 0)), 0.0f, 0.3f);
    EXPECT_TRUE(t.engine.tweens().isTweening(plane.transform().id())) << "loops forever";
}

TEST(TweenPathTest, ACatmullRomPathPassesThroughEveryPointAndBendsBetween) {
    const std::vector<glm::vec3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    PathOptions open;
    open.type = PathType::CatmullRom;
    open.resolution = 10;
    open.closed = false;
    const std::vector<glm::vec3> line = tween::pathPolyline(square, open);
    ASSERT_EQ(line.size(), 31u) << "ten samples per stretch and the last point";
    for (size_t i = 0; i < square.size(); ++i)
        EXPECT_NEAR(glm::distance(line[i * 10], square[i]), 0.0f, 1e-4f) << "through point " << i;
    // Halfway along the middle stretch the curve swings out past the straight line x = 10.
    EXPECT_GT(line[15].x, 10.5f);
    EXPECT_NEAR(line[15].z, 5.0f, 1e-3f);
    PathOptions closed = open;
    closed.closed = true;
    const std::vector<glm::vec3> ring = tween::pathPolyline(square, closed);
    EXPECT_EQ(ring.size(), 41u);
    EXPECT_EQ(ring.back(), square.front()) << "a closed curve comes back to the start";
    PathOptions linear;
    linear.closed = false;
    EXPECT_EQ(tween::pathPolyline(square, linear), square) << "a linear path is the points themselves";
}

TEST_F(TweenTest, ShakeSettlesBackOnTheStartRotation) {
    Transform& tr = obj.transform();
    tr.setLocalEulerAngles({0, 30, 0});
    tween::shakeRotation(tr, 0.5f, {0, 0, 20});
    t.seconds(0.2f);
    EXPECT_GT(std::abs(tr.localEulerAngles().z - 0.0f) + std::abs(tr.localEulerAngles().z - 360.0f), 0.5f);
    t.seconds(0.4f);
    // The dot product of two unit quaternions is 1 when they are the same rotation; 1e-5 of slack
    // allows about half a degree.
    EXPECT_NEAR(glm::dot(tr.localRotation(), eulerDegreesToQuat({0, 30, 0})), 1.0f, 1e-5f);
}

TEST(EaseTest, StandardEasesStartAtZeroAndEndAtOne) {
    // Loops over the enum's name table, so an ease is checked here once it is listed there.
    for (auto& [name, value] : EnumNames<Ease>::entries()) {
        Ease e = static_cast<Ease>(value);
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-5f) << name;
    }
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.0f) << "OutBack overshoots";
    EXPECT_LT(evaluateEase(Ease::InQuad, 0.5f), 0.5f);
}

}  // namespace
