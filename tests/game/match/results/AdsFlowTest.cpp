// The popups with the real ads manager over the scripted ad service: a rewarded video watched to
// the end triples the meat or revives the monster, one closed early pays nothing, and the
// interstitials come at the moments the pacing asks for.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "ResultsStage.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "engine/services/ScriptedAdService.h"
#include "match/GameManager.h"
#include "match/hud/PopupPause.h"
#include "match/results/PopupLose.h"
#include "match/results/PopupRevive.h"
#include "match/results/PopupWin.h"

namespace {

using Outcome = engine::ScriptedAdService::Outcome;

// Plays the result and pause popups against an ad service whose outcomes the tests script. SetUp
// installs the service and puts an ads object in the scene; a test then opens a popup, presses its
// ad button, lets the result arrive, and checks meat, revival or the number of ads shown. The
// parameterised suites reuse this set-up for rewarded offers held under a long video and for the
// interstitial on leaving the pause. The engine and the test share one service object, so a test
// can change the next outcome while a popup is open.
class AdsFlowTest : public results_test::ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // The base SetUp must have run, as it makes t; the service goes in before the ads object
        // below gets its first frame.
        engine::AdService::install(t->engine, ads);
        ads->interstitialOutcome = Outcome::Watched;
        // The ads object as a scene carries it, pacing every result popup's opening.
        const std::string json =
            R"({"name": "Ads", "template": "Services/Ads", "overrides": [{"type": "AdsShow", "Type": "Direct"}]})";
        engine::Template::parse("Test/Ads.json", json)->instantiate(scene());
        t->frames(1);
    }
    int inters() const { return ads->showCount(engine::AdFormat::Interstitial); }

    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
};

TEST_F(AdsFlowTest, AWatchedVideoTriplesTheWinAndTheOpeningHadTheOnlyInterstitial) {
    // Set before the press, because the outcome is what the service reports for the video that the
    // button starts.
    ads->rewardedOutcome = Outcome::Watched;
    GameModels::GetGameData().MaxLevel = 1;
    GameSave::SetCurrentLevel(1);
    DinoModels::Buy(0);
    profile->TotalEnemy = 37;
    engine::GameObject& popup = load("UI/PopupWin");
    PopupWin::Instance().Show();
    EXPECT_EQ(inters(), 1) << "at the opening";
    ASSERT_TRUE(press("ButtonX3"));
    // The press only starts the video; its result is looked for two frames later.
    t->frames(2);
    EXPECT_EQ(ads->showCount(engine::AdFormat::Rewarded), 1);
    // The opening pays 537, as the skipped video below shows, and the watched one brings it to 3 x
    // 537 = 1611.
    EXPECT_EQ(GameModels::GetGameData().Meat, 1611);
    EXPECT_EQ(text(popup, "Panel/Meat/Count"), "1611");
    EXPECT_FALSE(shown(popup, "Panel/ButtonX3"));
    ASSERT_TRUE(press("ButtonNext"));
    EXPECT_EQ(scene().name(), "LoadingScene");
    EXPECT_EQ(inters(), 1) << "leaving asks for none in this pacing";
}

TEST_F(AdsFlowTest, AVideoClosedEarlyPaysNothing) {
    ads->rewardedOutcome = Outcome::Skipped;
    GameSave::SetCurrentLevel(1);
    profile->TotalEnemy = 37;
    load("UI/PopupWin");
    PopupWin::Instance().Show();
    ASSERT_TRUE(press("ButtonX3"));
    t->frames(2);
    EXPECT_EQ(GameModels::GetGameData().Meat, 537);
    // The popup must not note a skipped video as watched.
    EXPECT_FALSE(PopupWin::Instance().IsWatchAds());
}

TEST_F(AdsFlowTest, AWatchedVideoRevivesTheMonsterAndASkippedOneLetsTheCountdownRun) {
    GameManager::Instance().Dino = dino.get();  // no levels here: the driver only logs why it starts nothing
    engine::GameObject& popup = load("UI/PopupRevive");
    dino->Death();
    PopupRevive::Instance().Show();

    ads->rewardedOutcome = Outcome::Skipped;
    ASSERT_TRUE(press("ButtonRevive"));
    // Just over one second takes the countdown from 10 to 9, so the skipped video neither stopped
    // it nor started it afresh.
    t->seconds(1.05f);
    EXPECT_TRUE(profile->IsDeath);
    EXPECT_TRUE(shown(popup, "Panel"));
    EXPECT_EQ(text(popup, "Panel/Timer/Count"), "9") << "the countdown goes on";

    ads->rewardedOutcome = Outcome::Watched;
    ASSERT_TRUE(press("ButtonRevive"));
    t->frames(2);
    EXPECT_FALSE(profile->IsDeath);
    EXPECT_FALSE(shown(popup, "Panel"));
    EXPECT_TRUE(hudShown());
    // Longer than the 9 s that were left, so a countdown still running after the revival would
    // have ended the game by now.
    t->seconds(10.0f);
    EXPECT_FALSE(GameManager::Instance().IsEndGame);
}

// Each rewarded offer of a match popup, its video watched for the desktop's whole 12 s while the
// popup's own clock would run, pays when the video ends: the offer holds under the video.
struct OfferCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and use only
    // letters, digits and underscores.
    const char* name;
    const char* popup;
    const char* button;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OfferCase; without it a failure would print the struct's raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds GetParam without a second test base, since AdsFlowTest already brings
// one.
class OfferUnderAVideoTest : public AdsFlowTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferUnderAVideoTest, PaysWhenTheVideoEnds) {
    const OfferCase& c = GetParam();
    const std::string popup = c.popup;
    GameModels::GetGameData().MaxLevel = 4;
    GameSave::SetCurrentLevel(4);
    profile->TotalEnemy = 20;
    GameManager::Instance().Dino = dino.get();
    engine::GameObject& root = load(popup);
    if (popup == "UI/PopupRevive") {
        dino->Death();
        PopupRevive::Instance().Show();
    } else if (popup == "UI/PopupWin") {
        PopupWin::Instance().Show();
    } else {
        load("UI/PopupLose");
        PopupLose::Instance().Show();
    }
    // About half of the revive countdown is used up here, so the 12 s of video below would outlast
    // the rest if the popup's clock kept running.
    t->seconds(5.0f);
    // Read after the popup has opened and paid its basic amount, so a later gain can only come
    // from the reward.
    const int meat = GameModels::GetGameData().Meat;
    ASSERT_TRUE(press(c.button));
    // The video must still be up: nothing has ended it yet, and finishRewarded does so below, at a
    // moment the test chooses.
    ASSERT_TRUE(ads->showingRewarded());
    t->seconds(12.0f);
    EXPECT_TRUE(shown(root, "Panel")) << "the offer is still open under the video";
    EXPECT_FALSE(GameManager::Instance().IsEndGame) << "no loss under the video";
    // True reports the video as watched to its end, which is what earns the reward.
    ads->finishRewarded(true);
    t->frames(2);
    if (popup == "UI/PopupRevive") {
        EXPECT_FALSE(profile->IsDeath) << "revived";
        EXPECT_FALSE(shown(root, "Panel"));
    } else {
        EXPECT_GT(GameModels::GetGameData().Meat, meat) << "tripled";
        EXPECT_FALSE(shown(root, "Panel/ButtonX3"));
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferUnderAVideoTest,
                         ::testing::Values(OfferCase{"Revive", "UI/PopupRevive", "ButtonRevive"},
                                           OfferCase{"WinX3", "UI/PopupWin", "ButtonX3"},
                                           OfferCase{"LoseX3", "UI/PopupLose", "ButtonX3"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The parameter is the highest level reached, MaxLevel, which decides whether leaving the pause
// shows an ad.
class PauseInterTest : public AdsFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PauseInterTest, LeavingThePauseShowsAnInterstitialOnlyAfterTheFirstLevel) {
    const int maxLevel = GetParam();
    GameModels::GetGameData().MaxLevel = maxLevel;
    load("UI/PopupPause");
    PopupPause::Instance().Show();
    ASSERT_TRUE(press("ButtonReplay"));
    EXPECT_EQ(scene().name(), "LoadingScene");
    // The ad needs MaxLevel above 1: a value of 1 gives none and 2 gives one, so the two
    // parameters sit on both sides of the limit.
    EXPECT_EQ(inters(), maxLevel > 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(HighestLevel, PauseInterTest, ::testing::Values(1, 2));

}  // namespace
