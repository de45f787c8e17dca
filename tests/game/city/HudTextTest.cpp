/*
 * Follows floating labels and the tooltip through their timed lives by stepping the engine and
 * looking at them on the way. A label comes from the match pool, gets its text and motion from
 * SetText, and goes back to the pool once it has faded; the reuse tests count on the pool handing
 * out the same object again. The tooltip is instantiated from its template instead, and each Show
 * starts a timer that hides the panel. Every wait follows from the delays already run, so a step
 * changed early in a test shifts all the later checks.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city/HudText.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "ui/TooltipMessageUI.h"

namespace {

class HudTextTest : public city_test::CityFixture {
protected:
    void SetUp() override { registerPooled({"Effects/HudText"}); }
    HudText& spawn(glm::vec3 at) {
        HudText* label = Tavrik::PoolUtils::Spawn<HudText>(PoolConstants::HudText, at,
                                                           engine::eulerDegreesToQuat({-90, 0, 0}));
        EXPECT_NE(label, nullptr);
        EXPECT_TRUE(label->TxtValue) << "the template wires its label";
        return *label;
    }
};

TEST_F(HudTextTest, ADamageLabelRisesFourUnitsFadesAndIsBackInThePoolHalfASecondLater) {
    HudText& label = spawn({3, 10, -2});
    label.SetText({3, 10, -2}, "-12.5", {1, 0, 0, 1});
    engine::ui::Text& text = *label.TxtValue;
    EXPECT_EQ(text.text(), "-12.5");
    EXPECT_EQ(text.transform().localScale(), glm::vec3(1)) << "the three-argument form draws at scale 1";

    t.seconds(0.5f);
    EXPECT_FLOAT_EQ(text.alpha(), 1.0f) << "the fade waits half a second";
    // Two seconds in, the rise is complete, 10 + 4 = 14, but the fade started half a second later
    // and still has half a second to run.
    t.seconds(1.5f);
    EXPECT_NEAR(label.transform().position().y, 14.0f, 1e-3f);
    EXPECT_NEAR(label.transform().position().x, 3.0f, 1e-4f) << "it rises straight up";
    EXPECT_GT(text.alpha(), 0.0f);
    EXPECT_TRUE(label.gameObject().activeSelf());
    t.seconds(0.55f);
    EXPECT_FALSE(label.gameObject().activeSelf()) << "back in the pool 2.5 s after SetText";
}

// A grown monster's camera stands far back: the label grows with the distance, so a damage number
// is as big on screen as it is from the first level's camera.
TEST_F(HudTextTest, ALabelGrowsWithTheCameraDistance) {
    engine::GameObject& camera = t.scene().createObject("Main Camera");
    camera.addComponent<engine::Camera>();
    HudText& label = spawn({0, 0, 0});
    label.SetText({0, 0, 0}, "-40", {1, 0, 0, 1});
    // Read from the label itself, so the cases below follow the template if its distance is
    // retuned.
    const float reference = label.ViewDistance;
    const struct {
        float distance, scale;
    } cases[] = {{reference * 0.5f, 1.0f}, {reference, 1.0f}, {reference * 3.0f, 3.0f}};
    // The scale is the camera distance divided by ViewDistance, but no less than 1: half the
    // distance still gives 1, three times the distance gives 3.
    for (const auto& c : cases) {
        // Measured from where the label is now, because it keeps rising from one case to the next.
        camera.transform().setPosition(label.transform().position() + glm::vec3(0, c.distance, 0));
        t.frames(1);
        EXPECT_NEAR(label.transform().localScale().x, c.scale, 0.05f) << "camera at " << c.distance;
    }
    // The distance scales the label's root while SetText scales the text below it, so neither
    // overwrites the other.
    EXPECT_EQ(label.TxtValue->transform().localScale(), glm::vec3(1)) << "the text keeps its own size";
}

TEST_F(HudTextTest, TheFiveArgumentFormScalesAndTimesTheLabel) {
    HudText& label = spawn({0, 0, 0});
    label.SetText({0, 0, 0}, "升级", {0, 1, 0, 1}, 2.0f, 3.0f);
    EXPECT_EQ(label.TxtValue->transform().localScale(), glm::vec3(2));
    // The last argument is the length of the rise. The return to the pool comes half a second
    // after it, at 3.5 s, so the label is still active here and gone at 3.55 s.
    t.seconds(3.0f);
    EXPECT_NEAR(label.transform().position().y, 4.0f, 1e-3f);
    EXPECT_TRUE(label.gameObject().activeSelf());
    t.seconds(0.55f);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

TEST_F(HudTextTest, AReusedLabelIsFullyOpaqueAndTakesItsNewColour) {
    HudText& first = spawn({0, 0, 0});
    first.SetText({0, 0, 0}, "-1", {1, 0, 0, 1});
    t.seconds(2.6f);
    ASSERT_FALSE(first.gameObject().activeSelf());
    // The label goes back to the pool fully transparent, so the second SetText has to restore the
    // opacity itself.
    ASSERT_FLOAT_EQ(first.TxtValue->alpha(), 0.0f);

    HudText& again = spawn({0, 5, 0});
    ASSERT_EQ(&again, &first) << "the pool hands the same label back";
    again.SetText({0, 5, 0}, "+3", {1, 0, 1, 1}, 1.5f, 4.0f);
    EXPECT_EQ(again.TxtValue->color, glm::vec4(1, 0, 1, 1));
    // Still within the half second before the new fade begins, so anything below 1 would come from
    // the first use.
    t.seconds(0.4f);
    EXPECT_FLOAT_EQ(again.TxtValue->alpha(), 1.0f) << "no leftover fade from the first use";
    EXPECT_GT(again.transform().position().y, 5.0f);
}

TEST_F(HudTextTest, ALabelDespawnedEarlyIsNotMovedByItsOldTweens) {
    HudText& first = spawn({0, 0, 0});
    first.SetText({0, 0, 0}, "-1", {1, 0, 0, 1});
    // Early enough that the rise and the waiting fade of the first use are both unfinished when
    // the label is despawned.
    t.seconds(0.3f);
    Tavrik::PoolUtils::Despawn(&first.transform());
    HudText& again = spawn({0, 0, 0});
    ASSERT_EQ(&again, &first);
    again.SetText({50, 0, 0}, "-2", {1, 0, 0, 1}, 1.0f, 10.0f);
    // 2.8 s after the first SetText, whose fade would have ended at 2.5 s, while the second use
    // runs for over 10 s. An old rise still at work would also pull x from 50 back to 0.
    t.seconds(2.5f);
    EXPECT_TRUE(again.gameObject().activeSelf()) << "the first use's fade must not return the second one";
    EXPECT_NEAR(again.transform().position().x, 50.0f, 1e-4f);
}

// The tooltip as the game scene holds it: the content template with its screen canvas.
class TooltipTest : public city_test::CityFixture {
protected:
    TooltipMessageUI& make() {
        auto tmpl = t.engine.resources().loadTemplate("City/TooltipMessageUI");
        EXPECT_TRUE(tmpl);
        TooltipMessageUI* tip = scene().instantiate(*tmpl).getComponent<TooltipMessageUI>();
        EXPECT_NE(tip, nullptr);
        EXPECT_TRUE(tip->Panel && tip->TxtMessage) << "the template wires its panel and text";
        EXPECT_FALSE(tip->Panel->activeSelf()) << "no message shown yet";
        return *tip;
    }
};

TEST_F(TooltipTest, ShowsTheMessageForItsTimeAndAnEarlierTimerStillHidesTheNextOne) {
    TooltipMessageUI& tip = make();
    EXPECT_EQ(&TooltipMessageUI::Instance(), &tip);
    tip.Show("第一", 4.0f);
    EXPECT_TRUE(tip.Panel->activeSelf());
    EXPECT_EQ(tip.TxtMessage->text(), "第一");
    t.seconds(3.0f);
    tip.Show("第二", 4.0f);
    EXPECT_EQ(tip.TxtMessage->text(), "第二");
    // The first timer is due at 4 s and the second at 3 + 4 = 7 s. This stops at 3.9 s, just
    // before the first, and the next step at 4.1 s, just after it.
    t.seconds(0.9f);
    EXPECT_TRUE(tip.Panel->activeSelf());
    t.seconds(0.2f);
    EXPECT_FALSE(tip.Panel->activeSelf()) << "the first timer hides the second message after 1 s";

    // Shown again after that: the second timer (due at 7 s) still fires.
    tip.Show("第三", 10.0f);
    // Now at 7.1 s. The third message's own timer is not due until 14.1 s, so only the second one
    // can have hidden it.
    t.seconds(3.0f);
    EXPECT_FALSE(tip.Panel->activeSelf());
}

TEST_F(TooltipTest, TheTimerRunsInGameTime) {
    TooltipMessageUI& tip = make();
    tip.Show("暂停", 1.0f);
    // At time scale 0 the engine still steps through the two seconds, but game time stands still
    // and the timer keeps its full second.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(2.0f);
    EXPECT_TRUE(tip.Panel->activeSelf()) << "paused: the tooltip stays";
    t.engine.time().setTimeScale(1.0f);
    t.seconds(1.1f);
    EXPECT_FALSE(tip.Panel->activeSelf());
}

}  // namespace
