// The counting missions: what each mission type counts, the bar and counter, the flashes of what
// is left, the level-up display and the end of the flee-bomb mission.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "match/missions/ModeBase.h"

namespace {

using GameType = GameEnum::GameType;
using mission_test::MissionTest;

// Drives the counting displays by invoking the callbacks of the player's profile directly, with no
// monsters or buildings in play. A call to start initialises the display for a mission type; an
// invoked event then changes its total, counter text and bar, may flash the tooltip of what is
// left, and wins the match at the target. The helpers read the display that is current at the
// moment of the call, so they follow a new start without being set again. They need a counting
// mission, because CurrentMode is null for a bonus level.
class ModeCountingTest : public MissionTest {
protected:
    ModeBase& mode() { return *panel().CurrentMode(); }
    float fill() { return mode().Bar->localScale().x; }
    std::string counter() { return mode().TxtValue->text(); }

    // Eats `amount` citizens at a time until the target is met; returns the `left` values that
    // flashed, with the text of the first flash. Two seconds pass after every meal, so each
    // flash is over before the next meal.
    std::vector<int> flashes(int target, int amount, std::string* firstText = nullptr) {
        // The total starts again from 0 here, so a test may call this helper with a fresh target.
        start(GameType::KillCitizen, target);
        std::vector<int> shown;
        // The loop ends only because a meal raises the total, so amount must be above 0. The last
        // meal may overshoot: a target of 20 eaten by 3 ends at 21.
        while (mode().GetTotal() < target) {
            player().OnKillEnemyCallback.Invoke(true, amount);
            // Read straight after the event, before time moves on, as the flash would be gone
            // after the two seconds below.
            if (TooltipMissionLeft::Instance().IsSliding()) {
                EXPECT_TRUE(tooltipPanel().activeSelf());
                if (shown.empty() && firstText) *firstText = tooltipText();
                // The total already includes this meal: with a target of 20, the tenth meal of 1
                // records 20 - 10 = 10. The tests' expected lists hold no 0, so reaching the
                // target must not flash.
                shown.push_back(target - mode().GetTotal());
            }
            t->seconds(2.0f);
            EXPECT_FALSE(tooltipPanel().activeSelf()) << "hidden 1.8 s after the flash";
        }
        return shown;
    }
};

TEST_F(ModeCountingTest, TheFlashTableDependsOnTheTargetsSize) {
    std::string text;
    EXPECT_EQ(flashes(20, 1, &text), (std::vector<int>{10, 5, 1}));
    EXPECT_EQ(text, "10 个剩余");
    EXPECT_EQ(counter(), "20/20");
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, ATargetOfFiveToNineFlashesAtSixThreeAndOne) {
    EXPECT_EQ(flashes(7, 1), (std::vector<int>{6, 3, 1}));
}

TEST_F(ModeCountingTest, ATargetBelowFiveFlashesAtTwoAndOne) {
    // 4 would flash too, but a target of 3 is never 4 short after a count.
    EXPECT_EQ(flashes(3, 1), (std::vector<int>{2, 1}));
    // Asks the rule directly, since play cannot reach this case: the first citizen eaten from a
    // target of 4 leaves 3.
    EXPECT_TRUE(ModeBase::IsFlashValue(4, 4));
}

TEST_F(ModeCountingTest, SeveralCitizensAtOnceCanJumpOverAFlash) {
    // 3 at a time: 17, 14, 11, 8, 5, 2 left, then the target is passed.
    EXPECT_EQ(flashes(20, 3), (std::vector<int>{5}));
    EXPECT_EQ(counter(), "21/20");
    EXPECT_FLOAT_EQ(fill(), 1.0f) << "the bar stops at full";
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, InitShowsAnEmptyBarAndOnlyTheLevelsDisplay) {
    start(GameType::DestroyBuilding, 12);
    EXPECT_EQ(counter(), "0/12");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_TRUE(mode().gameObject().activeSelf());
    // Bonus and HumanRevenge are in the list too, so Init must leave the timed displays hidden as
    // well as the other counting ones.
    for (const char* other : {"KillCitizen", "KillRival", "LevelUp", "FleeBomb", "Bonus", "HumanRevenge"})
        EXPECT_FALSE(object("Hud/PanelMode/" + std::string(other)).activeSelf()) << other;
    // The three events differ in building type, None included, but share the true flag; the case
    // table below shows that a false flag adds nothing.
    player().OnDestroyBuildingCallback.Invoke(true, GameEnum::BuildingType::Stadium);
    EXPECT_FALSE(TooltipMissionLeft::Instance().IsSliding()) << "11 left does not flash";
    player().OnDestroyBuildingCallback.Invoke(true, GameEnum::BuildingType::None);
    player().OnDestroyBuildingCallback.Invoke(true, GameEnum::BuildingType::Pisa);
    EXPECT_EQ(counter(), "3/12") << "every building type counts";
    EXPECT_FLOAT_EQ(fill(), 0.25f);
}

// Each mission type counts its own event of the player's profile, and nothing of the others.
TEST_F(ModeCountingTest, EachMissionCountsItsOwnEvents) {
    struct Case {
        GameType type;
        std::function<void(DinoProfile&)> event;
        int counts;  // what one event of the player's profile adds
    };
    // For KillRival the two flags must differ: (true, false) and (false, true) add 1, while equal
    // flags add 0. For KillCitizen the flag must be true, and the number beside it is added whole,
    // so one event can add 3.
    const std::vector<Case> cases = {
        {GameType::KillCitizen, [](DinoProfile& p) { p.OnKillEnemyCallback.Invoke(true, 3); }, 3},
        {GameType::KillCitizen, [](DinoProfile& p) { p.OnKillEnemyCallback.Invoke(false, 3); }, 0},
        {GameType::KillRival, [](DinoProfile& p) { p.OnKillRivalCallback.Invoke(true, false); }, 1},
        {GameType::KillRival, [](DinoProfile& p) { p.OnKillRivalCallback.Invoke(false, true); }, 1},
        {GameType::KillRival, [](DinoProfile& p) { p.OnKillRivalCallback.Invoke(true, true); }, 0},
        {GameType::KillRival, [](DinoProfile& p) { p.OnKillRivalCallback.Invoke(false, false); }, 0},
        {GameType::DestroyBuilding,
         [](DinoProfile& p) { p.OnDestroyBuildingCallback.Invoke(false, GameEnum::BuildingType::Eiffel); },
         0},
        {GameType::FleeBomb, [](DinoProfile& p) { p.FleeBombCallback.Invoke(); }, 1},
        // Events a mission does not listen to.
        {GameType::KillRival, [](DinoProfile& p) { p.OnKillEnemyCallback.Invoke(true, 5); }, 0},
        {GameType::FleeBomb, [](DinoProfile& p) { p.OnKillRivalCallback.Invoke(true, false); }, 0},
        {GameType::KillCitizen,
         [](DinoProfile& p) { p.OnDestroyBuildingCallback.Invoke(true, GameEnum::BuildingType::None); }, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        // A target of 30 stays far above the 3 that a case can add, so no case wins the match and
        // disturbs the ones after it.
        start(c.type, 30);  // a new Init starts from 0 and drops the earlier mission's counting
        c.event(player());
        // The rival fires the same event with the same arguments, so a display listening to both
        // profiles would show double the expected count.
        c.event(rival());  // a rival's own profile never counts
        EXPECT_EQ(mode().GetTotal(), c.counts);
        EXPECT_EQ(counter(), std::to_string(c.counts) + "/30");
    }
}

TEST_F(ModeCountingTest, ABombKillingARivalCountsTheOneKillingThePlayerDoesNot) {
    start(GameType::KillRival, 2);
    player().OnKillRivalCallback.Invoke(false, true);
    // One of two is counted, and 1 left is a flash value for a target below five, so the tooltip
    // has its text by now.
    EXPECT_EQ(tooltipText(), "1 个玩家剩余");
    player().OnKillRivalCallback.Invoke(true, true);
    // Equal flags added nothing, so the count is still 1 of 2 and the next event is the one that
    // wins.
    EXPECT_FALSE(won());
    player().OnKillRivalCallback.Invoke(true, false);
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, TheFleeBombMissionEndsAtItsLastBomb) {
    start(GameType::FleeBomb, 5);
    for (int bomb = 1; bomb <= 4; ++bomb) {
        // Checked before the bomb is counted, so the loop covers totals 0 to 3, where two or more
        // bombs are still to come.
        EXPECT_FALSE(panel().IsFleeBombEnd()) << "before bomb " << bomb;
        player().FleeBombCallback.Invoke();
    }
    // True only while exactly one bomb is left: at 4 of 5 it holds, and the fifth bomb turns it
    // off again as the mission is won.
    EXPECT_TRUE(panel().IsFleeBombEnd());
    EXPECT_FALSE(won());
    player().FleeBombCallback.Invoke();
    EXPECT_FALSE(panel().IsFleeBombEnd());
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, TheFleeBombEndIsFalseWithoutACountingDisplay) {
    start(GameType::Bonus, -1);
    EXPECT_EQ(panel().CurrentMode(), nullptr);
    // With no current display the panel must answer false rather than read a total through the
    // null pointer.
    EXPECT_FALSE(panel().IsFleeBombEnd());
}

TEST_F(ModeCountingTest, LevelUpShowsTheLevelDirectly) {
    start(GameType::LevelUp, 3);
    EXPECT_EQ(counter(), "1/3") << "every monster starts at level 1";
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    player().OnLevelCallback.Invoke(2);
    EXPECT_EQ(counter(), "2/3");
    // The bar measures levels gained, not the level itself: (2 - 1) / (3 - 1) = 0.5, which is also
    // why level 1 shows an empty bar.
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_EQ(mode().GetTotal(), 0) << "levels are shown, not counted";
    EXPECT_FALSE(tooltipPanel().activeSelf()) << "1 level left does not flash";
    EXPECT_FALSE(won());
    player().OnLevelCallback.Invoke(3);
    EXPECT_EQ(counter(), "3/3");
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, ALevelUpTargetOfOneIsWonAtOnce) {
    start(GameType::LevelUp, 1);
    EXPECT_EQ(counter(), "1/1");
    // Here the gained-levels ratio would be 0 / 0, so a target of 1 has to give a full bar in its
    // own right.
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, ALevelItemPastTheTargetFillsTheBarAndWins) {
    start(GameType::LevelUp, 4);
    // The level jumps from 1 to 6 in one event. The counter shows the real level, 6/4, while the
    // bar stops at 1.
    player().OnLevelCallback.Invoke(6);
    EXPECT_EQ(counter(), "6/4");
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(won());
}

TEST_F(ModeCountingTest, EveryCountAtOrPastTheTargetReportsTheFinish) {
    start(GameType::KillCitizen, 2);
    int finished = 0;
    // Added after start, so it listens to the display that this mission made current.
    mode().FinishCallback.Add([&] { ++finished; });
    player().OnKillEnemyCallback.Invoke(true, 1);
    EXPECT_EQ(finished, 0);
    player().OnKillEnemyCallback.Invoke(true, 1);
    player().OnKillEnemyCallback.Invoke(true, 1);
    // Totals 2 and 3 both report, so a listener must cope with being called again after the target
    // was first met.
    EXPECT_EQ(finished, 2);
}

TEST_F(ModeCountingTest, ASecondInitDoesNotCountTwice) {
    start(GameType::KillCitizen, 10);
    start(GameType::KillCitizen, 10);
    player().OnKillEnemyCallback.Invoke(true, 2);
    // If the first Init's listener had stayed on the profile, this one event would have been added
    // twice, giving 4.
    EXPECT_EQ(mode().GetTotal(), 2);
    // One listener remains on the callback: Init replaces its subscription instead of adding
    // another.
    EXPECT_EQ(player().OnKillEnemyCallback.Count(), 1u);
}

}  // namespace
