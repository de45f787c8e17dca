// The shipped mission templates: every display wired, everything hidden until the match needs it.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "engine/ui/RectTransform.h"

namespace {

using mission_test::MissionTest;

// Guards the links between the shipped templates and the code that drives them: the displays must
// exist, sit in the expected order, hold their bar and text references, and start inactive. It
// reads the scene as the fixture leaves it, before a mission is started.
TEST_F(MissionTest, TheShippedTemplatesAreWiredAndStartHidden) {
    PanelModeUI& modes = panel();
    ASSERT_EQ(modes.ModeList.size(), 5u) << "one counting display per mission type 0..4";
    const char* names[] = {"KillCitizen", "KillRival", "LevelUp", "DestroyBuilding", "FleeBomb"};
    // Position matters, because a display's index is the number of its mission type: index 3 must
    // be DestroyBuilding, for instance.
    for (size_t i = 0; i < 5; ++i) {
        ModeBase* mode = modes.ModeList[i].get();
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->gameObject().name(), names[i]);
        EXPECT_FALSE(mode->gameObject().activeSelf());
        EXPECT_TRUE(mode->Bar && mode->TxtValue) << names[i];
        // The bar is filled by its horizontal scale, so 0 is an empty bar.
        EXPECT_FLOAT_EQ(mode->Bar->localScale().x, 0.0f);
    }
    ASSERT_TRUE(modes.ModeBonus && modes.ModeHumanRevenge);
    EXPECT_TRUE(modes.ModeBonus->TxtTimer && modes.ModeHumanRevenge->TxtTimer);
    EXPECT_FALSE(modes.ModeBonus->gameObject().activeSelf());
    EXPECT_FALSE(modes.ModeHumanRevenge->gameObject().activeSelf());

    TooltipMissionLeft& tooltip = TooltipMissionLeft::Instance();
    ASSERT_TRUE(tooltip.Panel && tooltip.TxtMessage);
    EXPECT_FALSE(tooltip.Panel->activeSelf());

    MissionCompletedUI& completed = MissionCompletedUI::Instance();
    ASSERT_TRUE(completed.Panel && completed.TxtMission);
    EXPECT_FALSE(completed.Panel->activeSelf());
    EXPECT_FALSE(completed.Curve.empty());
    // The curve must run from 0 to 1, so that the celebration panel grows from nothing to exactly
    // its full size.
    EXPECT_FLOAT_EQ(completed.Curve.evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(completed.Curve.evaluate(1.0f), 1.0f);
    EXPECT_GE(completed.EffectList.size(), 1u);
    for (const auto& effect : completed.EffectList) {
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->gameObject().activeSelf());
        EXPECT_EQ(effect->gameObject().getComponentInParent<engine::ui::RectTransform>(), nullptr)
            << "particles are drawn in the world: no laid-out element above them";
    }
}

}  // namespace
