// Whole campaign matches on the shipped content, headless, with the autoplay bot on fixed seeds: the
// win popup and on to the next level, the revive offer running out into the lose popup, a revive
// bought with a rewarded ad, the level-up and smashing missions, and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "MatchFixture.h"
#include "autoplay/MatchRunner.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "frontend/TouchTutorialUI.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/hud/PopupPause.h"
#include "match/missions/PopupMission.h"
#include "match/results/PopupLose.h"
#include "match/results/PopupRevive.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace {

// start() builds a match on the test's own engine with recorded analytics and scripted ads, and
// hands back its GameManager. From there a test lets the bot play or kills the monster itself,
// steps frames until a popup opens, and presses buttons by name as a player would. Results are
// read from the match state, the popup texts, the saved game data and the recorded events. The
// services must be set before the runner is made, and anything to be scripted on `ads` that the
// match needs has to be set before that moment matters.
class CampaignFlowTest : public MatchFixture {
protected:
    // Starts a campaign level on the shipped game scene; the runner keeps the engine going after
    // the result so the test can press the popups' buttons.
    GameManager& start(testing_support::TestEngine& t, int level, bool autoplay) {
        analytics = std::make_shared<engine::RecordingAnalytics>();
        t.engine.setService<engine::AnalyticsService>(analytics);
        engine::AdService::install(t.engine, ads);
        // QuitAtEnd is off because the popups and the way into the next level come after the
        // result.
        MatchOptions options{.Level = level, .Autoplay = autoplay, .QuitAtEnd = false};
        runner = std::make_unique<MatchRunner>(t.engine, options);
        // A runner that is finished already could not start its match; its summary line is printed
        // as the reason.
        EXPECT_FALSE(runner->Finished()) << runner->Summary().Line();
        t.frames(1);
        // The reference belongs to the current scene. After a scene change the manager has to be
        // looked up again.
        return *t.scene().findObjectOfType<GameManager>();
    }
    // The mission popup read and closed, as a player taps its button.
    static void closeMission(testing_support::TestEngine& t) {
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPlay"));
        t.frames(1);
    }
    // Runs game seconds until the condition holds; false if it never did.
    static bool runUntil(testing_support::TestEngine& t, float seconds, const std::function<bool()>& done) {
        // Counts 60 frames to the second, so 300 s allows 18000 frames. The condition is tested
        // before each frame, and a condition that already holds costs none.
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (done()) return true;
            t.frames(1);
        }
        // One last look, since the final frame may have brought the condition about.
        return done();
    }
    template <class Popup>
    static bool open(testing_support::TestEngine& t) {
        return match_test::popupOpen<Popup>(t.scene());
    }
    // Compares the full event name, among the events recorded since the latest start().
    bool logged(const std::string& name) const {
        return std::any_of(analytics->events.begin(), analytics->events.end(),
                           [&](const engine::AnalyticsEvent& e) { return e.name == name; });
    }

    // Made with the fixture and not in start(), so that a test can choose the ad outcome before
    // the match exists.
    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    std::shared_ptr<engine::RecordingAnalytics> analytics;
    std::unique_ptr<MatchRunner> runner;
};

TEST_F(CampaignFlowTest, AKillCitizenLevelIsWonPaidStoredAndLeadsOnToTheNextLevel) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 8);
    GameManager& gm = start(t, 1, true);
    const int meatBefore = GameModels::GetGameData().Meat;
    ASSERT_TRUE(runUntil(t, 300.0f, [&] { return open<PopupWin>(t); })) << runner->Summary().Line();
    EXPECT_EQ(gm.State(), MatchState::Won);
    const int eaten = gm.Dino->DinoProfile->TotalEnemy;
    EXPECT_GE(eaten, 10) << "the mission of level 1";
    PopupWin& win = PopupWin::Instance();
    EXPECT_EQ(win.TxtTitle->text(), "关卡 1 完成");
    EXPECT_EQ(win.TxtMeat->text(), std::to_string(eaten + 500));
    EXPECT_EQ(GameModels::GetGameData().Meat - meatBefore, eaten + 500) << "eaten + level x 100 + 400";
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 2);
    EXPECT_FALSE(win.ButtonMenu->activeSelf()) << "the first win leads straight on";
    EXPECT_TRUE(logged("Level_Win_Campaign"));
    // Stored: a fresh read of the database sees the win.
    VumSave::Unload();
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 2);
    EXPECT_EQ(GameModels::GetGameData().Meat - meatBefore, eaten + 500);

    t.seconds(1.0f);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonNext"));
    // The first match gets its interstitial as the player leaves: the next match waits behind it.
    ASSERT_TRUE(ads->showingInterstitial());
    t.seconds(8.0f);
    EXPECT_EQ(t.scene().name(), "LoadingScene") << "nothing starts under the ad";
    ads->closeInterstitial();
    ASSERT_TRUE(runUntil(t, 10.0f, [&] {
        const GameManager* next = t.scene().findObjectOfType<GameManager>();
        return next && next->State() == MatchState::Playing;
    })) << "through the loading scene into the next match";
    EXPECT_EQ(GameSave::GetCurrentLevel(), 2);
    EXPECT_EQ(GameManager::LevelName(), "Level_2");
    EXPECT_TRUE(open<PopupMission>(t)) << "the next level opens with its mission";
}

TEST_F(CampaignFlowTest, LevelUpAndDestroyBuildingLevelsAreWonByTheBot) {
    for (auto [level, type] :
         {std::pair{4, GameEnum::GameType::LevelUp}, std::pair{6, GameEnum::GameType::DestroyBuilding}}) {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 8);
        GameManager& gm = start(t, level, true);
        // The level files decide the mission type, so this stops the test if level 4 or 6 no
        // longer asks for what is tested here.
        ASSERT_EQ(gm.CurrentLevel->GameType(), type) << "level " << level;
        // A win is expected to raise MaxLevel by one from the level played, 4 to 5 and 6 to 7, so
        // the stored progress is first put at that level.
        GameModels::GetGameData().MaxLevel = level;  // the player has reached it
        const int highest = level;
        ASSERT_TRUE(runUntil(t, 400.0f, [&] { return open<PopupWin>(t); }))
            << "level " << level << ": " << runner->Summary().Line();
        EXPECT_EQ(gm.State(), MatchState::Won);
        EXPECT_EQ(GameModels::GetGameData().MaxLevel, highest + 1);
        ASSERT_NE(TouchTutorialUI::Find(), nullptr);
        EXPECT_FALSE(TouchTutorialUI::Find()->Panel->activeSelf()) << "the bot's first touch closed the hint";
        // Lets go of the runner while this round's engine still exists; the next round builds its
        // own.
        runner.reset();
    }
}

TEST_F(CampaignFlowTest, AReviveOfferThatRunsOutEndsInTheLosePopup) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 4);
    GameManager& gm = start(t, 1, false);
    closeMission(t);
    const int meatBefore = GameModels::GetGameData().Meat;
    // No bot plays here, so the death is caused directly and comes at a known moment.
    gm.Dino->Death();
    ASSERT_EQ(gm.State(), MatchState::ReviveOffered);
    ASSERT_TRUE(open<PopupRevive>(t));
    PopupRevive& revive = PopupRevive::Instance();
    EXPECT_FALSE(revive.NoThanks->activeSelf()) << "no way to decline in the first two seconds";
    // Just past the two seconds during which declining is hidden.
    t.seconds(2.05f);
    EXPECT_TRUE(revive.NoThanks->activeSelf());
    EXPECT_FALSE(open<PopupLose>(t));
    // With the 2.05 s already gone, the offer has to run out within 11.55 s of the death.
    ASSERT_TRUE(runUntil(t, 9.5f, [&] { return open<PopupLose>(t); }));
    EXPECT_EQ(gm.State(), MatchState::Lost);
    EXPECT_FALSE(open<PopupRevive>(t));
    EXPECT_EQ(PopupLose::Instance().TxtTitle->text(), "关卡 1 击败");
    EXPECT_EQ(PopupLose::Instance().TxtMeat->text(), "0");
    EXPECT_EQ(GameModels::GetGameData().Meat, meatBefore) << "nothing eaten, nothing paid";
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 1);
    EXPECT_TRUE(logged("Level_Lose_Campaign"));
}

TEST_F(CampaignFlowTest, ARewardedAdBuysTheReviveAndTheMatchGoesOn) {
    // Must be set before the revive button asks for the ad, as the script answers with this
    // outcome.
    ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Watched;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 4);
    GameManager& gm = start(t, 1, false);
    closeMission(t);
    t.seconds(1.0f);  // the first video has loaded
    gm.Dino->Death();
    ASSERT_TRUE(open<PopupRevive>(t));
    t.seconds(1.0f);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonRevive"));
    // A few frames for the ad to play out and its reward to reach the match.
    t.frames(3);
    EXPECT_FALSE(open<PopupRevive>(t));
    EXPECT_FALSE(gm.Dino->DinoProfile->IsDeath);
    EXPECT_EQ(gm.State(), MatchState::Playing);
    EXPECT_TRUE(logged("Reward_1"));
    // Past the countdown the match still runs: the revive was for good.
    t.seconds(12.0f);
    // The 12 s just run exceed the 11.55 s in which the unanswered offer of the test above ends in
    // a loss, so a countdown still ticking would have shown up by now.
    EXPECT_EQ(gm.State(), MatchState::Playing);
    EXPECT_FALSE(open<PopupLose>(t));
    // The one revive of the match is spent: the next death ends it.
    t.seconds(5.0f);  // past the immortality that follows a revive
    gm.Dino->Death();
    // Straight to Lost, without passing through ReviveOffered as the first death did.
    EXPECT_EQ(gm.State(), MatchState::Lost);
}

TEST_F(CampaignFlowTest, ThePausePopupStopsGameTimeUntilResumed) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 4);
    GameManager& gm = start(t, 1, false);
    closeMission(t);
    t.seconds(1.0f);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPause"));
    t.frames(1);
    ASSERT_TRUE(open<PopupPause>(t));
    // Time and position are copied here, because both are compared after further frames have run.
    const double paused = t.engine.time().time();
    const glm::vec3 monster = gm.Dino->transform().position();
    // Frames go on being stepped during the pause; it is the game clock that must not follow them.
    t.seconds(3.0f);
    EXPECT_DOUBLE_EQ(t.engine.time().time(), paused) << "game time stands still";
    EXPECT_EQ(gm.Dino->transform().position(), monster);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonResume"));
    t.seconds(1.0f);
    EXPECT_FALSE(open<PopupPause>(t));
    // The tolerance of 0.05 s is three frames at 60 a second, room for the frame or so that the
    // resume itself takes.
    EXPECT_NEAR(t.engine.time().time() - paused, 1.0, 0.05);
}

}  // namespace
