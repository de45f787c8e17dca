// The timed missions: bonus levels are won when the time runs out, human-revenge levels after as
// many seconds of life; both open with the intro message instead of the mission popup.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "match/missions/ModeBonus.h"
#include "match/missions/ModeHumanRevenge.h"

namespace {

using GameType = GameEnum::GameType;
using mission_test::MissionTest;

// Runs the two timed missions through the shared mission scene, where start hands the type and
// target to the mission panel and puts the time scale back to 1. The tests then advance the clock
// and compare the timer's text, the intro message and the match state. A test that needs its own
// duration writes Time before start, since the first text already shows it.
class MissionTimersTest : public MissionTest {
protected:
    std::string message() { return TooltipMessageUI::Instance().TxtMessage->text(); }
    bool messageShown() { return TooltipMessageUI::Instance().Panel->activeSelf(); }
};

TEST_F(MissionTimersTest, ABonusLevelIsWonWhenItsTimeRunsOut) {
    ModeBonus& bonus = *panel().ModeBonus;
    ASSERT_FALSE(bonus.gameObject().activeSelf());
    bonus.Time = 60;
    // The target of 25 plays no part in the countdown: the timer starts from Time, 60 s, and reads
    // 01:00.
    start(GameType::Bonus, 25);
    EXPECT_TRUE(bonus.gameObject().activeSelf());
    EXPECT_EQ(bonus.TxtTimer->text(), "01:00");
    EXPECT_EQ(message(), "关卡 3: 奖励");
    t->seconds(3.9f);
    EXPECT_TRUE(messageShown());
    t->seconds(0.2f);
    EXPECT_FALSE(messageShown()) << "the intro shows for 4 s";
    EXPECT_EQ(bonus.TxtTimer->text(), "00:56");
    player().IsDeath = true;  // the bonus timer runs on whatever happens to the monster
    // 3.9 + 0.2 + 55.5 = 59.6 s have passed, so 59 whole seconds are counted and one is left; the
    // half second after it crosses 60.
    t->seconds(55.5f);
    EXPECT_EQ(bonus.TxtTimer->text(), "00:01");
    EXPECT_FALSE(won());
    t->seconds(0.5f);
    EXPECT_EQ(bonus.TxtTimer->text(), "00:00");
    EXPECT_TRUE(won());
    EXPECT_EQ(bonus.Time, 0);
    t->seconds(3.0f);
    EXPECT_EQ(bonus.Time, 0) << "the countdown ends with the win";
}

TEST_F(MissionTimersTest, AHumanRevengeLevelDoesNotCountWhileThePlayerIsDead) {
    ModeHumanRevenge& revenge = *panel().ModeHumanRevenge;
    revenge.Time = 60;
    start(GameType::HumanRevenge, 0);
    EXPECT_TRUE(revenge.gameObject().activeSelf());
    EXPECT_FALSE(panel().ModeBonus->gameObject().activeSelf());
    EXPECT_EQ(message(), "关卡 3: HUMAN REVENGE ");
    EXPECT_EQ(revenge.TxtTimer->text(), "01:00");
    t->seconds(10.5f);
    EXPECT_EQ(revenge.TxtTimer->text(), "00:50");
    player().IsDeath = true;  // waiting on the revive popup
    t->seconds(120.0f);
    EXPECT_EQ(revenge.TxtTimer->text(), "00:50");
    EXPECT_FALSE(won());
    player().IsDeath = false;  // revived
    // 10.5 s before the death and 49 s after the revival make 59.5 s alive, so the win is still
    // one count away.
    t->seconds(49.0f);
    EXPECT_FALSE(won());
    t->seconds(1.0f);
    EXPECT_EQ(revenge.TxtTimer->text(), "00:00");
    EXPECT_TRUE(won());
}

TEST_F(MissionTimersTest, TheTimersCountGameTime) {
    ModeBonus& bonus = *panel().ModeBonus;
    bonus.Time = 75;
    start(GameType::Bonus, 0);
    EXPECT_EQ(bonus.TxtTimer->text(), "01:15");
    // At scale 0 the ten seconds below bring no game time, and the timer must keep its 01:15.
    t->engine.time().setTimeScale(0.0f);
    t->seconds(10.0f);
    EXPECT_EQ(bonus.TxtTimer->text(), "01:15");
    t->engine.time().setTimeScale(1.0f);
    t->seconds(1.1f);
    EXPECT_EQ(bonus.TxtTimer->text(), "01:14");
}

TEST_F(MissionTimersTest, TheShippedTimersRunSixtyAndNinetySeconds) {
    EXPECT_EQ(panel().ModeBonus->Time, 60);
    EXPECT_EQ(panel().ModeHumanRevenge->Time, 90);
}

}  // namespace
