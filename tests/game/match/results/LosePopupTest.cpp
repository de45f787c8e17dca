// The lose popup: the meat eaten is paid (and tripled for its own rewarded ad), and its buttons
// replay the level or go to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsStage.h"
#include "data/GameModels.h"
#include "data/QuestModels.h"
#include "engine/store/KeyValueStore.h"
#include "match/results/PopupLose.h"
#include "match/results/QuestManager.h"
#include "services/AdsRewardID.h"

namespace {

// Follows the lose popup from its payment to its exits. Show pays the eaten count and reports the
// loss, OnReward may add twice that count once, and the buttons change the scene while the current
// level stays as it was. The open helper fixes level, meat and eaten count before Show, because
// Show reads them to pay; the commit test sets its own state to count store writes around Show
// alone. The text helper hides the stage's version and reads through popup, so it works only after
// a load.
class LosePopupTest : public results_test::ResultsTest {
protected:
    PopupLose& open(int level, int eaten) {
        GameModels::GetGameData().MaxLevel = level;
        GameSave::SetCurrentLevel(level);
        GameModels::GetGameData().Meat = 100;
        profile->TotalEnemy = eaten;
        popup = &load("UI/PopupLose");
        PopupLose& lose = PopupLose::Instance();
        lose.Show();
        return lose;
    }
    std::string text(const std::string& path) { return ResultsTest::text(*popup, "Panel/" + path); }

    engine::GameObject* popup = nullptr;
};

TEST_F(LosePopupTest, ALossWithNothingEatenPaysNothingAndShowsZero) {
    PopupLose& lose = open(3, 0);
    EXPECT_EQ(GameModels::GetGameData().Meat, 100);
    EXPECT_EQ(text("Meat/Count"), "0");
    EXPECT_EQ(text("Title"), "关卡 3 击败");
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 3) << "a loss opens nothing";
    EXPECT_EQ(analytics->names(), std::vector<std::string>{"Level_Lose_Campaign"});
    // Twice an eaten count of 0 is 0, so even the right reward leaves the meat at 100.
    lose.OnReward(AdsRewardID::LoseX3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 100);
    EXPECT_EQ(text("Meat/Count"), "0");
}

TEST_F(LosePopupTest, TriplingPaysTwiceTheEatenCountMoreForItsOwnRewardOnly) {
    PopupLose& lose = open(8, 20);
    EXPECT_EQ(GameModels::GetGameData().Meat, 120);
    lose.OnReward(AdsRewardID::WinX3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 120) << "the win popup's reward";
    EXPECT_TRUE(ResultsTest::shown(*popup, "Panel/ButtonX3"));
    lose.OnReward(AdsRewardID::LoseX3);
    // Repeated on purpose: the first call adds 2 x 20 to 120 and gives 160, and a second payment
    // would make it 200.
    lose.OnReward(AdsRewardID::LoseX3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 160);
    // The popup shows this match's share, 20 x 3 = 60, not the player's whole stock of 160.
    EXPECT_EQ(text("Meat/Count"), "60");
    EXPECT_FALSE(ResultsTest::shown(*popup, "Panel/ButtonX3"));
    EXPECT_TRUE(lose.IsWatchAds());
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"Level_Lose_Campaign", "Reward_0"}));
}

// A kill between the meat and the quests' deeds would pay again on the replay, or count nothing.
TEST_F(LosePopupTest, TheMeatAndTheQuestsOfALossAreOneCommit) {
    QuestManager::Instance().CitizenAmount = 7;
    GameSave::SetCurrentLevel(4);
    GameModels::GetGameData().Meat = 100;
    profile->TotalEnemy = 7;
    popup = &load("UI/PopupLose");
    // Taken after the set-up and the load, so only the commits made by Show are counted.
    const int64_t before = engine::Prefs::store()->commits();
    PopupLose::Instance().Show();
    EXPECT_EQ(engine::Prefs::store()->commits(), before + 1);
    EXPECT_EQ(GameModels::GetGameData().Meat, 107);
    ASSERT_NE(QuestModels::GetQuestOwner(0), nullptr);
    // The 7 citizens held by the QuestManager must have reached the saved quest within that same
    // single commit.
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Amount, 7);
}

TEST_F(LosePopupTest, ReplayPlaysTheSameLevelAgain) {
    open(9, 4);
    ASSERT_TRUE(press("ButtonReplay"));
    EXPECT_EQ(scene().name(), "LoadingScene");
    EXPECT_EQ(GameSave::GetCurrentLevel(), 9);
}

TEST_F(LosePopupTest, MenuGoesToTheMenu) {
    open(9, 4);
    ASSERT_TRUE(press("ButtonMenu"));
    EXPECT_EQ(scene().name(), "MenuScene");
    EXPECT_EQ(GameSave::GetCurrentLevel(), 9);
}

}  // namespace
