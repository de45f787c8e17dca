// The tooltip of what is left: the slide in from the left, the hold and the restarted hide.
#include <gtest/gtest.h>

#include "../missions/MissionFixture.h"

namespace {

using mission_test::MissionTest;

class TooltipMissionLeftTest : public MissionTest {
protected:
    // The slide moves only this coordinate, from -200 on the left to 150 at rest.
    float x() { return tooltipPanel().transform().localPosition().x; }
};

TEST_F(TooltipMissionLeftTest, SlidesInHoldsAndHides) {
    start(GameEnum::GameType::FleeBomb, 10);
    TooltipMissionLeft& tooltip = TooltipMissionLeft::Instance();
    const float y = tooltipPanel().transform().localPosition().y;
    tooltip.Show(5);
    EXPECT_TRUE(tooltipPanel().activeSelf());
    EXPECT_FLOAT_EQ(x(), -200.0f);
    EXPECT_FLOAT_EQ(tooltipPanel().transform().localPosition().y, y) << "only x moves";
    EXPECT_EQ(tooltipText(), "5 rocket left");
    // Catches the panel in the middle of its slide. After the further 0.2 s below, 0.35 s in
    // total, it has arrived.
    t->seconds(0.15f);
    EXPECT_GT(x(), -200.0f);
    EXPECT_LT(x(), 150.0f);
    tooltip.Show(3);
    EXPECT_EQ(tooltipText(), "5 rocket left") << "a count during the slide is not shown";
    t->seconds(0.2f);
    EXPECT_FLOAT_EQ(x(), 150.0f);
    EXPECT_FALSE(tooltip.IsSliding());
    // The panel hides about 1.5 s after it arrives, so the checks at 1.4 s and 1.6 s enclose that
    // moment.
    t->seconds(1.4f);
    EXPECT_TRUE(tooltipPanel().activeSelf()) << "1.4 s after it arrived";
    t->seconds(0.2f);
    EXPECT_FALSE(tooltipPanel().activeSelf()) << "1.6 s after it arrived";
}

TEST_F(TooltipMissionLeftTest, ACountWhileWaitingToHideSlidesAgainAndRestartsTheWait) {
    start(GameEnum::GameType::DestroyBuilding, 10);
    TooltipMissionLeft& tooltip = TooltipMissionLeft::Instance();
    tooltip.Show(5);
    t->seconds(0.35f + 1.0f);  // arrived 1 s ago
    tooltip.Show(1);
    EXPECT_EQ(tooltipText(), "1 个建筑剩余");
    EXPECT_FLOAT_EQ(x(), -200.0f) << "slides in again from the left";
    // The first wait had about 0.5 s left when the second count came. Had it gone on, the panel
    // would be hidden well before this point.
    t->seconds(0.35f + 1.3f);  // past the first wait's end, 1.3 s after the second arrival
    EXPECT_TRUE(tooltipPanel().activeSelf()) << "the first wait was stopped";
    // 1.3 s + 0.3 s is 1.6 s after the second arrival, past the restarted wait of 1.5 s.
    t->seconds(0.3f);
    EXPECT_FALSE(tooltipPanel().activeSelf());
}

TEST_F(TooltipMissionLeftTest, TheEarlierWaitDoesNotHideTheNextSlide) {
    start(GameEnum::GameType::KillCitizen, 20);
    TooltipMissionLeft& tooltip = TooltipMissionLeft::Instance();
    tooltip.Show(5);
    t->seconds(0.35f + 1.4f);  // the first hide is 0.1 s away
    tooltip.Show(1);
    // The first hide was due 0.1 s after the second Show, so at 0.2 s it would already have hidden
    // the panel in mid-slide.
    t->seconds(0.2f);
    EXPECT_TRUE(tooltipPanel().activeSelf()) << "still sliding in";
    EXPECT_TRUE(tooltip.IsSliding());
    t->seconds(0.15f + 1.4f);
    EXPECT_TRUE(tooltipPanel().activeSelf());
    t->seconds(0.2f);
    EXPECT_FALSE(tooltipPanel().activeSelf());
}

TEST_F(TooltipMissionLeftTest, TheTextNamesWhatTheMissionCounts) {
    const std::vector<std::pair<GameEnum::GameType, std::string>> cases = {
        {GameEnum::GameType::KillCitizen, "4 个剩余"},
        {GameEnum::GameType::KillRival, "4 个玩家剩余"},
        {GameEnum::GameType::DestroyBuilding, "4 个建筑剩余"},
        {GameEnum::GameType::FleeBomb, "4 rocket left"},
    };
    for (const auto& [type, text] : cases) {
        start(type, 30);
        TooltipMissionLeft::Instance().Show(4);
        EXPECT_EQ(tooltipText(), text);
        // Outlasts the slide of up to 0.35 s and the wait of 1.5 s, so the next mission starts
        // with a hidden tooltip. A count given during a slide would not be shown.
        t->seconds(2.0f);
    }
}

}  // namespace
