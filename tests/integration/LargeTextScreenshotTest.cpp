// Large text at 540x960: the menu, both settings pages, the quests, a match's HUD (with colour-safe
// markers, a level-up and the pause popup) and the win popup still fit, with nothing under 12 pixels and no
// text cut short. Set CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <string>

#include "ReadableText.h"
#include "autoplay/MatchRunner.h"
#include "data/AccessSave.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace {

class LargeTextScreenshotTest : public testing_support::ReadableScreens<> {
protected:
    void SetUp() override {
        ReadableScreens::SetUp();
        checkCut = true;
        AccessSave::SetLargeText(true);
    }
    void TearDown() override {
        AccessSave::SetLargeText(false);
        AccessSave::SetColourSafe(false);
        ReadableScreens::TearDown();
    }
};

TEST_F(LargeTextScreenshotTest, TheMenuSettingsAndQuests) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    engine::Prefs::setInt("hand_tutorial_play", 1);
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);
    const auto press = [&](const char* button) {
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
        t.frames(30);
    };
    snap(t, "large_menu");
    press("ButtonQuest");
    snap(t, "large_quests");
    press("ButtonQuestClose");
    press("ButtonSetting");
    snap(t, "large_settings");
    press("ButtonAccess");
    snap(t, "large_settings_access");
    press("ButtonAccessBack");
}

TEST_F(LargeTextScreenshotTest, TheHudWithColourSafeMarkersAndTheWinPopup) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    AccessSave::SetColourSafe(true);
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    draw(t);
    MatchOptions options;
    options.Level = 2;
    options.Autoplay = true;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.seconds(6.0f);
    snap(t, "large_hud");
    GameManager& gm = *GameManager::Find();
    gm.Dino->DinoProfile->NextLevel(1);
    t.seconds(0.8f);
    snap(t, "large_level_up");
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPause"));
    t.frames(30);
    snap(t, "large_pause");
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonResume"));
    t.frames(2);
    gm.Win();
    t.seconds(6.0f);
    snap(t, "large_win");
}

}  // namespace
