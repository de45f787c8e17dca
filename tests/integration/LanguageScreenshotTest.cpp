// Every screen drawn at 540x960 in English and in 中文: the menu and its popups (quests, the lab
// with a locked monster and too little meat, deploy, the calendar, the shop, a reward, both settings
// pages, the multiplayer lobby), a match (mission, HUD, pause, revive, win, lose) and a multiplayer
// match (ranking, knock-out, results). Every label up on screen reads in that one language, whole
// and at 12 pixels or more. The pictures are kept as <language>_<screen>.png in
// CHOMP_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "ReadableText.h"
#include "autoplay/MatchRunner.h"
#include "data/GameModels.h"
#include "data/QuestModels.h"
#include "engine/services/RecordingShareService.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/PopupReward.h"
#include "match/GameManager.h"
#include "match/results/PopupLose.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/VumExecute.h"

namespace {

bool isHan(char32_t c) {
    return (c >= 0x3000 && c <= 0x303f) || (c >= 0x4e00 && c <= 0x9fff) || c >= 0xff00;
}
bool isLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The rivals' names, as content/names.txt gives them.
const std::set<std::string>& rivalNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        std::ifstream in(CHOMP_CONTENT_DIR "/names.txt");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) all.insert(line);
        return all;
    }();
    return names;
}

// The labels up on screen that mix in the other language's script. Names (the player's, the
// rivals') are the players' own and the language names of the settings row read in their own
// script, so those are left out.
std::vector<std::string> mixed(engine::Scene& scene, const std::string& language) {
    std::vector<std::string> out;
    for (engine::ui::Text* label : scene.findObjectsOfType<engine::ui::Text>()) {
        if (!label->gameObject().activeInHierarchy() || label->drawColor().a <= 0.0f) continue;
        const std::string& text = label->text();
        if (text == "Player" || text.find("ENGLISH") != std::string::npos || rivalNames().count(text))
            continue;
        for (char32_t c : engine::utf8::decode(text)) {
            if (language == "en" ? isHan(c) : isLatin(c)) {
                out.push_back(label->gameObject().name() + ": " + text);
                break;
            }
        }
    }
    return out;
}

class LanguageScreenshotTest : public testing_support::ReadableScreens<testing::TestWithParam<const char*>> {
protected:
    void SetUp() override {
        ReadableScreens::SetUp();
        checkCut = true;
        std::string error;
        ASSERT_TRUE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", GetParam(), error)) << error;
        // The lobby's flag lookup finds nobody listening.
        setenv("CHOMP_GEO_URL", ("http://127.0.0.1:" + std::to_string(testing_support::unusedPort())).c_str(),
               1);
        VumGame::VumExecute::Reset();
    }
    void TearDown() override {
        std::string error;
        engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", "default", error);
        unsetenv("CHOMP_GEO_URL");
        VumGame::VumExecute::Reset();
        ReadableScreens::TearDown();
    }
    // <language>_<screen>.png, every text readable, whole and in the one language.
    void snapIn(testing_support::TestEngine& t, const std::string& screen) {
        t.frames(30);  // popups scale in on real time
        snap(t, std::string(GetParam()) + "_" + screen);
        EXPECT_EQ(mixed(t.scene(), GetParam()), std::vector<std::string>{}) << screen;
    }
    void press(testing_support::TestEngine& t, const char* button) {
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
    }
};

TEST_P(LanguageScreenshotTest, TheMenuAndItsPopupsReadInOneLanguage) {
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    t.engine.setService<engine::ShareService>(std::make_shared<engine::RecordingShareService>());
    t.engine.loadScene("Splash");
    t.seconds(2.6f);
    engine::Prefs::setInt("hand_tutorial_play", 1);
    QuestModels::UpdateQuestValue(0, 130);
    GameModels::GetGameData().MaxLevel = 30;
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);
    snapIn(t, "menu");
    press(t, "ButtonQuest");
    snapIn(t, "quests");
    press(t, "ButtonQuestClose");
    press(t, "ButtonLogin");
    snapIn(t, "calendar");
    press(t, "ButtonLoginClose");
    press(t, "ButtonShop");
    snapIn(t, "shop");
    press(t, "ButtonShopClose");
    PopupReward::Instance().Show(GameEnum::RewardType::Dino, 9);
    snapIn(t, "reward_monster");
    press(t, "ButtonRewardOk");
    BrontakUI::Instance().Show(5);  // sold for meat, more than the player has
    press(t, "ButtonBrontak");
    snapIn(t, "lab_locked");
    press(t, "Meat");
    snapIn(t, "not_enough_meat");
    press(t, "ButtonConfirmClose");
    BrontakUI::Instance().Show(0);
    press(t, "ButtonUpgradeClose");
    press(t, "ButtonDeploy");
    snapIn(t, "deploy");
    press(t, "ButtonDeployClose");
    press(t, "ButtonSetting");
    snapIn(t, "settings");
    press(t, "ButtonAccess");
    snapIn(t, "settings_access");
    press(t, "ButtonAccessBack");
    press(t, "ButtonSettingsClose");
    PopupMultiPlayerConfig::Instance().Show();
    snapIn(t, "lobby_maps");
    press(t, "ButtonMap1");
    t.frames(20);
    snapIn(t, "lobby_joining");
}

TEST_P(LanguageScreenshotTest, AMatchFromItsMissionToItsEndReadsInOneLanguage) {
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        draw(t);
        MatchOptions options;
        options.Level = 1;
        options.Autoplay = false;
        options.QuitAtEnd = false;
        MatchRunner runner(t.engine, options);
        t.frames(60);
        snapIn(t, "mission");
        press(t, "ButtonPlay");
        t.seconds(4.0f);
        snapIn(t, "hud");
        press(t, "ButtonPause");
        snapIn(t, "pause");
        press(t, "ButtonResume");
        GameManager::Find()->Win();
        t.seconds(6.0f);
        snapIn(t, "win");
    }
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    draw(t);
    MatchOptions options;
    options.Level = 2;
    options.Autoplay = true;  // the bot closes the mission popup
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.seconds(2.0f);
    GameManager::Find()->Dino->Death();
    t.seconds(3.0f);
    snapIn(t, "revive");
    t.seconds(9.5f);
    ASSERT_TRUE(PopupLose::Instance().PopupBase->IsShow);
    snapIn(t, "lose");
}

TEST_P(LanguageScreenshotTest, AMultiplayerMatchAndItsResultsReadInOneLanguage) {
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    MatchOptions options;
    options.MultiPlayerMap = 1;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
    GameManager& gm = *GameManager::Find();
    t.seconds(1.0f);
    gm.Dino->ImmortalByTime(0.0f);
    t.seconds(2.0f);
    snapIn(t, "mp_ranking");
    // A rival far above the player bites it.
    DinoController* rival = gm.RivalSpawnList[2].get();
    rival->DinoProfile->NextLevel(12);
    for (int f = 0; f < 30 * 60 && !gm.Dino->DinoProfile->IsDeath; ++f) {
        gm.Dino->transform().setPosition(rival->transform().position() + rival->transform().forward() * 3.0f);
        t.frames(1);
    }
    t.seconds(2.6f);
    ASSERT_TRUE(PopupLoseIO::Find() && PopupLoseIO::Find()->PopupBase->IsShow);
    snapIn(t, "mp_knockout");
    press(t, "ButtonContinue");
    ASSERT_TRUE(PopupWinIO::Find()->PopupBase->IsShow);
    snapIn(t, "mp_results");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenshotTest, testing::Values("en", "zh"));

}  // namespace
