// The win popup: the meat paid and tripled, the highest level, the reward panel's states, the first
// wins' buttons and where each button leads.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ResultsStage.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "match/results/PopupWin.h"
#include "services/AdsRewardID.h"

namespace {

// Wins a match on a prepared save and checks what the win popup pays, stores, reports and shows. A
// test calls prepare to set the levels and monsters, then open, which loads the popup and shows
// it; the payment and the new highest level are written during that call. After that the helpers
// read the panel, and rewards or button presses drive the rest. The pay that the tests expect is
// the number eaten, plus 100 for each level number, plus 400.
class WinPopupTest : public results_test::ResultsTest {
protected:
    // The save of a player at `maxLevel` playing it, owning `owned` with `equipped` taken into the match.
    void prepare(int maxLevel, std::initializer_list<int> owned = {0}, int equipped = 0) {
        // Highest and played level are set to the same number, the case in which a win opens the
        // next level. A test that needs them apart sets the current level again afterwards.
        GameModels::GetGameData().MaxLevel = maxLevel;
        GameSave::SetCurrentLevel(maxLevel);
        for (int id : owned) DinoModels::Buy(id);
        DinoModels::Equip(equipped);
    }
    PopupWin& open(int eaten = 0) {
        // The number eaten must be in place before Show, because the meat is paid there.
        profile->TotalEnemy = eaten;
        popup = &load("UI/PopupWin");
        PopupWin& win = PopupWin::Instance();
        win.Show();
        return win;
    }
    // Hides the stage's helper of the same name to add the popup and the Panel prefix; popup is
    // null until open has run.
    bool shown(const std::string& path) { return ResultsTest::shown(*popup, "Panel/" + path); }
    std::string text(const std::string& path) { return ResultsTest::text(*popup, "Panel/" + path); }
    // The pictures of a list that are up, by object name.
    std::vector<std::string> shownIn(const std::string& list) {
        std::vector<std::string> up;
        // Looks at each child's own active flag, so the answer does not depend on whether the
        // panel around the list is open.
        for (engine::Transform* child : find(*popup, "Panel/" + list)->transform().children())
            if (child->gameObject().activeSelf()) up.push_back(child->gameObject().name());
        return up;
    }
    float fill() {
        return find(*popup, "Panel/PanelBrontakReward/PanelProgress/Bar/Fill")
            ->getComponent<engine::ui::Image>()
            ->fillAmount;
    }

    engine::GameObject* popup = nullptr;
};

TEST_F(WinPopupTest, ALevelOneWinWithThirtySevenEatenPays537AndTriplingPays1074More) {
    prepare(1);
    PopupWin& win = open(37);
    // 37 eaten + 1 * 100 + 400 = 537. Tripling later adds twice that, 1074, for a total of 1611.
    EXPECT_EQ(GameModels::GetGameData().Meat, 537);
    EXPECT_EQ(text("Meat/Count"), "537");
    EXPECT_EQ(text("Title"), "关卡 1 完成");
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 2) << "the win opens the next level";
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(shown("ButtonX3"));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "af_win_level_1");
    EXPECT_EQ(attribution->events[0].parameter, "af_currency");
    EXPECT_EQ(attribution->events[0].value, "USD");
    // The whole list is compared, so a second win event would fail as well.
    EXPECT_EQ(analytics->names(), std::vector<std::string>{"Level_Win_Campaign"});

    win.OnReward(AdsRewardID::LoseX3);
    win.OnReward(AdsRewardID::Revive);
    EXPECT_EQ(GameModels::GetGameData().Meat, 537) << "another popup's reward";
    win.OnReward(AdsRewardID::WinX3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 1611);
    EXPECT_EQ(text("Meat/Count"), "1611");
    EXPECT_FALSE(shown("ButtonX3"));
    EXPECT_TRUE(shown("Meat/Effect"));
    EXPECT_TRUE(find(*popup, "Panel/Meat/Effect")->getComponent<engine::ParticleSystem>()->isEmitting());
    EXPECT_TRUE(win.IsWatchAds());
    win.OnReward(AdsRewardID::WinX3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 1611) << "one tripling per win";
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"Level_Win_Campaign", "Reward_0"}));
}

// Paying and opening the next level are one commit: a kill lands before both or after both.
TEST_F(WinPopupTest, TheWinIsOneCommitAndAReplayedEarlierLevelOpensNothing) {
    struct Case {
        int maxLevel, played, maxLevelAfter;
    } cases[] = {{5, 5, 6}, {5, 2, 5}, {5, 9, 5}, {70, 70, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.played) + " at highest " + std::to_string(c.maxLevel));
        prepare(c.maxLevel, {0, 1});
        GameSave::SetCurrentLevel(c.played);
        const int meatBefore = GameModels::GetGameData().Meat;
        // Both starting values are read after prepare, whose own writes to the save must not be
        // counted as part of the win.
        const int64_t commits = engine::Prefs::store()->commits();
        open(10);
        EXPECT_EQ(engine::Prefs::store()->commits(), commits + 1);
        EXPECT_EQ(GameModels::GetGameData().MaxLevel, c.maxLevelAfter);
        EXPECT_EQ(GameModels::GetGameData().Meat - meatBefore, 10 + c.played * 100 + 400);
        // The old popup is destroyed and a frame run before the next case loads its own, so two
        // win popups do not stand in the scene together.
        scene().destroy(*popup);
        t->frames(1);
    }
}

TEST_F(WinPopupTest, OnlyTheFirstThreeLevelsReportTheirWinToAttribution) {
    prepare(4, {0, 1});
    open();
    EXPECT_TRUE(attribution->events.empty());
    // The win is paid in full without a report: 0 + 400 + 400 = 800.
    EXPECT_EQ(GameModels::GetGameData().Meat, 800);
}

TEST_F(WinPopupTest, AnAttributionFailureDoesNotStopTheWin) {
    // The recording service now throws on a report. Level 2 is used because its win is reported;
    // the pay of 3 + 200 + 400 = 603 and the next level must survive the exception, which ends up
    // in the log.
    attribution->throwMessage = "offline";
    engine::LogCapture log;
    prepare(2);
    open(3);
    EXPECT_EQ(GameModels::GetGameData().Meat, 603);
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 3);
    EXPECT_NE(log.infos().find("offline"), std::string::npos);
}

// The highest level before the win and which side buttons the popup may then show. The next button
// is expected in each case.
struct FirstWinCase {
    int maxLevelBefore;
    bool menu;
    bool upgrade;
};

// Joins the win fixture with a parameter so that prepare and open can be reused for each row.
class WinButtonsTest : public WinPopupTest, public ::testing::WithParamInterface<FirstWinCase> {};

TEST_P(WinButtonsTest, TheFirstWinsLeadStraightOn) {
    const FirstWinCase c = GetParam();
    prepare(c.maxLevelBefore);
    open();
    EXPECT_EQ(shown("Row/ButtonMenu"), c.menu);
    EXPECT_EQ(shown("Row/ButtonUpgrade"), c.upgrade);
    EXPECT_TRUE(shown("ButtonNext"));
}

INSTANTIATE_TEST_SUITE_P(ByHighestLevel, WinButtonsTest,
                         ::testing::Values(FirstWinCase{1, false, false}, FirstWinCase{2, true, false},
                                           FirstWinCase{3, true, true}));

TEST_F(WinPopupTest, TheFirstMonsterToUnlockShowsItsProgress) {
    prepare(1);
    open();
    EXPECT_TRUE(shown("PanelBrontakReward"));
    EXPECT_FALSE(shown("PanelBrontakPlay"));
    EXPECT_TRUE(shown("PanelBrontakReward/PanelProgress"));
    EXPECT_FALSE(shown("PanelBrontakReward/ButtonClaim"));
    // The win has already raised the highest level to 2, yet the progress counts the level just
    // won: 1 of 5, a fill of 0.2.
    EXPECT_EQ(text("PanelBrontakReward/PanelProgress/Level"), "关卡 1/5");
    EXPECT_FLOAT_EQ(fill(), 0.2f);
    EXPECT_EQ(shownIn("PanelBrontakReward/Monsters"), std::vector<std::string>{"Monster_1"});
}

TEST_F(WinPopupTest, HalfWayToTheNextMonsterFillsHalfTheBar) {
    prepare(15, {0, 1, 3});
    open();
    // With monsters 0, 1 and 3 owned, the next one is 10, which unlocks at level 30; 15 / 30 fills
    // half the bar.
    EXPECT_EQ(PopupWin::Instance().DinoNext()->Id, 10);
    EXPECT_EQ(text("PanelBrontakReward/PanelProgress/Level"), "关卡 15/30");
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_EQ(shownIn("PanelBrontakReward/Monsters"), std::vector<std::string>{"Monster_10"});
}

TEST_F(WinPopupTest, AMonsterWhoseLevelIsReachedIsClaimedForFree) {
    prepare(5);
    open();
    // 5 of 5 fills the bar, and the claim button takes the place of the progress.
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FALSE(shown("PanelBrontakReward/PanelProgress"));
    ASSERT_TRUE(shown("PanelBrontakReward/ButtonClaim"));
    // Read after the win was paid, so the comparison below sees nothing but the cost of the claim.
    const int meat = GameModels::GetGameData().Meat;
    ASSERT_TRUE(press("ButtonClaim"));
    EXPECT_TRUE(shown("PanelBrontakReward/Unlocked"));
    EXPECT_FALSE(shown("PanelBrontakReward/ButtonClaim"));
    EXPECT_TRUE(DinoModels::IsBuy(1));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 1) << "the new monster is taken into the next match";
    EXPECT_EQ(GameModels::GetGameData().Meat, meat) << "for free";
}

TEST_F(WinPopupTest, WithEveryLevelMonsterOwnedThePlayedMonsterIsShown) {
    prepare(45, {0, 1, 3, 10, 12, 7}, 7);
    open();
    // No monster is left to unlock by level, so DinoNext gives null and the popup shows the
    // equipped monster 7 in the other panel.
    EXPECT_EQ(PopupWin::Instance().DinoNext(), nullptr);
    EXPECT_FALSE(shown("PanelBrontakReward"));
    EXPECT_TRUE(shown("PanelBrontakPlay"));
    EXPECT_EQ(shownIn("PanelBrontakPlay/Monsters"), std::vector<std::string>{"Monster_7"});
}

TEST_F(WinPopupTest, NextStoresTheNextLevelOnceAndLoadsTheLoadingScene) {
    prepare(5);
    open();
    // Both presses run inside one frame, before the scene changes at its end, so the second still
    // reaches the same popup. Counting it too would store level 7.
    inFrame([&] {
        EXPECT_TRUE(engine::ui::pressButton(scene(), "ButtonNext"));
        engine::ui::pressButton(scene(), "ButtonNext");
    });
    EXPECT_EQ(scene().name(), "LoadingScene");
    EXPECT_EQ(GameSave::GetCurrentLevel(), 6) << "a second press before the scene changes adds nothing";
}

TEST_F(WinPopupTest, NextAfterTheLastLevelLeadsToTheMenu) {
    prepare(70);
    open();
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 70);
    // 0 eaten + 70 * 100 + 400 = 7400: the last level pays like the others even though nothing
    // opens after it.
    EXPECT_EQ(GameModels::GetGameData().Meat, 7400);
    ASSERT_TRUE(press("ButtonNext"));
    EXPECT_EQ(scene().name(), "MenuScene");
    EXPECT_EQ(GameSave::GetCurrentLevel(), 70);
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 70);
}

TEST_F(WinPopupTest, UpgradeOpensTheMenuOnTheMonsterLabAndMenuOnItsStart) {
    prepare(6, {0, 1});
    open();
    ASSERT_TRUE(press("ButtonUpgrade"));
    EXPECT_EQ(scene().name(), "MenuScene");
    // BackType outlives the scene change and is how the menu learns where to open; the stage
    // resets it to None around each test.
    EXPECT_EQ(GameSave::BackType, GameEnum::BackMenuType::Upgrade);
}

TEST_F(WinPopupTest, MenuLeavesWithoutTheMonsterLab) {
    prepare(6, {0, 1});
    open();
    ASSERT_TRUE(press("ButtonMenu"));
    EXPECT_EQ(scene().name(), "MenuScene");
    EXPECT_EQ(GameSave::BackType, GameEnum::BackMenuType::None);
    // Leaving by the menu keeps the played level at 6, although the win has opened level 7.
    EXPECT_EQ(GameSave::GetCurrentLevel(), 6);
}

}  // namespace
