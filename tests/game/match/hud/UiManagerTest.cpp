/*
 * Checks which parts of the match screen are shown, on a scene built by hand, and the formula for
 * the meat reward. SetUp loads the configuration, creates the objects and hands them to UiManager
 * before any frame runs, so a test can choose the game mode first and let the next frame act on
 * it. The mode is static, so TearDown puts it back to Campaign for the tests that follow.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "data/LevelUtils.h"
#include "data/VumSave.h"
#include "engine/store/KeyValueStore.h"
#include "match/hud/UiManager.h"

namespace {

// A match screen with a store behind it.
class UiManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded first because the rating test writes to the configuration's GameData.
        VumSave::LoadVumConfig();
        pause = &t.scene().createObject("ButtonPause");
        hud = &t.scene().createObject("CanvasHud");
        for (int i = 0; i < 3; ++i) hidden.push_back(&t.scene().createObject("Hud" + std::to_string(i)));
        ui = &t.scene().createObject("UiManager").addComponent<UiManager>();
        ui->ButtonPause = pause;
        ui->CanvasHud = hud;
        for (auto* h : hidden) ui->HideList.emplace_back(h);
    }
    void TearDown() override { GameSave::GameMode = GameEnum::GameMode::Campaign; }
    testing_support::StoreReset store{VumSave::Unload};
    testing_support::TestEngine t;
    engine::GameObject* pause = nullptr;
    engine::GameObject* hud = nullptr;
    std::vector<engine::GameObject*> hidden;
    UiManager* ui = nullptr;
};

TEST_F(UiManagerTest, PauseButtonShowsOnlyInTheCampaign) {
    // Hidden beforehand, so that a visible button can only be the work of the frame below.
    pause->setActive(false);
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    t.frames(1);
    EXPECT_TRUE(pause->activeSelf());

    auto& other = t.scene().createObject("Other");
    auto& pause2 = t.scene().createObject("Pause2");
    other.addComponent<UiManager>().ButtonPause = &pause2;
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    t.frames(1);
    EXPECT_FALSE(pause2.activeSelf()) << "a multiplayer match cannot be paused";
}

TEST_F(UiManagerTest, VisibleHidesAndShowsTheHideListAndSkipsGoneEntries) {
    // The hide list keeps its entry for the destroyed object, and Visible has to pass over it. The
    // pointer in hidden[1] must not be used after the frame.
    hidden[1]->destroy();
    t.frames(1);
    ui->Visible(false);
    EXPECT_FALSE(hidden[0]->activeSelf());
    EXPECT_FALSE(hidden[2]->activeSelf());
    ui->Visible(true);
    EXPECT_TRUE(hidden[0]->activeSelf());
    EXPECT_TRUE(hidden[2]->activeSelf());
}

TEST_F(UiManagerTest, ShowRateRaisesTheCanvasOnlyAtTheRatingLevel) {
    hud->setActive(false);
    // Level 6 is tried while the canvas is still hidden. After level 5 has raised it, the check
    // for a hidden canvas could no longer pass.
    VumSave::Config().GameData->MaxLevel = 6;
    ui->ShowRate();
    EXPECT_FALSE(hud->activeSelf());
    VumSave::Config().GameData->MaxLevel = 5;
    ui->ShowRate();
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(UiManagerTest, MeatRewardIsLevelTimesHundredPlusFourHundred) {
    // Needs the fresh store and has to come before the first SetCurrentLevel: 0 * 100 + 400 = 400.
    EXPECT_EQ(LevelUtils::GetMeatReward(), 400) << "current level never written reads 0";
    GameSave::SetCurrentLevel(1);
    EXPECT_EQ(LevelUtils::GetMeatReward(), 500);
    GameSave::SetCurrentLevel(70);
    EXPECT_EQ(LevelUtils::GetMeatReward(), 7400);
}

}  // namespace
