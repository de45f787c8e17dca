// The revive offer: ten seconds of game time, the decline button from eight, the loss at zero or
// on declining, and the revive for its own rewarded ad while the offer stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsStage.h"
#include "data/GameModels.h"
#include "match/GameManager.h"
#include "match/results/PopupRevive.h"
#include "services/AdsRewardID.h"

namespace {

// Plays the revive offer through its outcomes by stepping the clock and reading the count, the
// buttons and the match state. SetUp kills the monster and opens the offer, so each test begins
// with ten seconds left. From there a test lets the time run out, declines, grants a reward or
// opens the offer again. The lose popup is loaded beside it, because a lost offer shows itself
// there a second after the match ends.
class RevivePopupTest : public results_test::ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // This content has no levels (the driver starts nothing and logs why), but the driver
        // ends a match as in play.
        GameManager::Instance().Dino = dino.get();
        // Both popups are loaded before the offer opens; the helpers below read through these
        // pointers, which are null until then.
        popup = &load("UI/PopupRevive");
        lose = &load("UI/PopupLose");
        dino->Death();
        ASSERT_TRUE(profile->IsDeath);
        PopupRevive::Instance().Show();
    }
    std::string count() { return text(*popup, "Panel/Timer/Count"); }
    bool declineShown() { return shown(*popup, "Panel/NoThanks"); }
    bool open() { return shown(*popup, "Panel"); }
    bool lost() { return shown(*lose, "Panel"); }

    engine::GameObject* popup = nullptr;
    engine::GameObject* lose = nullptr;
};

TEST_F(RevivePopupTest, CountsDownInGameTimeAndLosesTheMatchAtZero) {
    EXPECT_EQ(count(), "10");
    EXPECT_FALSE(declineShown());
    EXPECT_FALSE(hudShown());
    // The steps run slightly over a second so that rounding in the frame times cannot leave the
    // count one tick short.
    t->seconds(1.05f);
    EXPECT_EQ(count(), "9");
    EXPECT_FALSE(declineShown());
    t->seconds(1.05f);
    EXPECT_EQ(count(), "8");
    EXPECT_TRUE(declineShown()) << "the player may decline after two seconds";

    t->engine.time().setTimeScale(0.0f);
    t->seconds(5.0f);
    EXPECT_EQ(count(), "8") << "game time";
    t->engine.time().setTimeScale(1.0f);

    // 2.1 s of game time had passed before the pause, so this makes 9.5 s and the count reads 1;
    // the next second passes ten and ends the match.
    t->seconds(7.4f);
    EXPECT_EQ(count(), "1");
    EXPECT_TRUE(open());
    EXPECT_FALSE(GameManager::Instance().IsEndGame);
    t->seconds(1.0f);
    EXPECT_EQ(count(), "0");
    EXPECT_FALSE(open());
    EXPECT_TRUE(GameManager::Instance().IsEndGame);
    EXPECT_FALSE(lost());
    t->seconds(1.1f);
    EXPECT_TRUE(lost()) << "the lose popup follows a second later";
}

TEST_F(RevivePopupTest, DecliningLosesAtOnce) {
    t->seconds(2.1f);
    ASSERT_TRUE(press("NoThanks"));
    EXPECT_FALSE(open());
    EXPECT_TRUE(GameManager::Instance().IsEndGame);
    t->seconds(1.1f);
    EXPECT_TRUE(lost());
    // The meat is read after the loss has been paid. The ten seconds that follow carry the clock
    // past the point where the original countdown would have ended.
    const int meat = GameModels::GetGameData().Meat;
    t->seconds(10.0f);
    EXPECT_EQ(GameModels::GetGameData().Meat, meat) << "the countdown is over: no second loss pays again";
}

TEST_F(RevivePopupTest, TheReviveRewardRaisesTheMonsterAndTheMatchGoesOn) {
    t->seconds(3.1f);
    PopupRevive& revive = PopupRevive::Instance();
    revive.OnReward(AdsRewardID::WinX3);
    EXPECT_TRUE(open()) << "another popup's reward";
    revive.OnReward(AdsRewardID::Revive);
    EXPECT_FALSE(open());
    EXPECT_FALSE(profile->IsDeath);
    EXPECT_TRUE(dino->IsImmortal()) << "revived monsters start immortal";
    EXPECT_TRUE(hudShown());
    // The exact list also shows that the refused WinX3 reward reported nothing.
    EXPECT_EQ(analytics->names(), std::vector<std::string>{"Reward_1"});
    t->seconds(12.0f);
    EXPECT_FALSE(GameManager::Instance().IsEndGame) << "the countdown stopped";
    EXPECT_FALSE(lost());
}

TEST_F(RevivePopupTest, ARewardAfterTheOfferRanOutRevivesNothing) {
    t->seconds(10.1f);
    ASSERT_TRUE(GameManager::Instance().IsEndGame);
    PopupRevive::Instance().OnReward(AdsRewardID::Revive);
    EXPECT_TRUE(profile->IsDeath);
    EXPECT_TRUE(analytics->names().empty());
}

TEST_F(RevivePopupTest, ASecondOfferStartsAgainFromTen) {
    t->seconds(4.1f);
    EXPECT_EQ(count(), "6");
    PopupRevive::Instance().Show();
    EXPECT_EQ(count(), "10");
    EXPECT_FALSE(declineShown());
    // 5.15 s have passed since the first offer. Had its countdown kept running, its fifth tick
    // would have fallen in this step too and the count would read 8.
    t->seconds(1.05f);
    EXPECT_EQ(count(), "9") << "one countdown, not two";
}

}  // namespace
