// The screens players found hard to read, drawn at 540x960: big meat counts, the button bar
// without DAILY, the lab's fully upgraded track, long quest titles, the money box, the name field
// in focus, the cheat panels, the first two win popups and a grown monster's view. No text a
// player reads is drawn under 12 pixels. Set CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <string>

#include "ReadableText.h"
#include "autoplay/MatchRunner.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/QuestModels.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupHack.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace {

class ReadableScreensScreenshotTest : public testing_support::ReadableScreens<> {
protected:
    static engine::ui::Rect rectOf(testing_support::TestEngine& t, const char* path) {
        const engine::GameObject* o = t.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? engine::ui::UiSystem::of(t.scene()).screenRect(*o) : engine::ui::Rect{};
    }
};

TEST_F(ReadableScreensScreenshotTest, TheMenuWithBigCountsLongTitlesAndAFullTrack) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    engine::Prefs::setInt("hand_tutorial_play", 1);
    GameModels::SetMeat(12345678);
    DinoModels::UnlockAll();  // nothing left to win by logging in: DAILY leaves the bar
    for (int step = 0; step < 9; ++step) {
        DinoModels::Upgrade(GameEnum::DinoUpgradeType::Power, 0);
        DinoModels::Upgrade(GameEnum::DinoUpgradeType::Speed, 0);
    }
    DinoModels::Equip(0);
    for (int id = 0; id < 15; ++id) QuestModels::UpdateQuestValue(id, 7);
    GameModels::GetGameData().MaxLevel = 30;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);  // the fade has cleared
    const auto press = [&](const char* button) {
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
    };
    snap(t, "read_menu_bar_eight_digits");
    {
        // DAILY has left: the three buttons that remain stand together in the middle.
        const engine::Transform* daily = t.scene().find("Menu/Canvas/Bar")->transform().find("ButtonLogin");
        ASSERT_NE(daily, nullptr);
        EXPECT_FALSE(daily->gameObject().activeSelf());
        const engine::ui::Rect upgrade = rectOf(t, "Menu/Canvas/Bar/ButtonBrontak");
        const engine::ui::Rect quest = rectOf(t, "Menu/Canvas/Bar/ButtonQuest");
        const engine::ui::Rect shop = rectOf(t, "Menu/Canvas/Bar/ButtonShop");
        EXPECT_NEAR(shop.min.x - quest.max.x, quest.min.x - upgrade.max.x, 1.0f) << "no hole";
        EXPECT_NEAR(upgrade.min.x, engine::Screen::width() - shop.max.x, 1.0f) << "centred";
    }
    PanelMeatUI::Instance().UpdateMeat(1234567890 - 12345678);
    press("ButtonBrontak");
    t.frames(30);
    snap(t, "read_lab_full_track_ten_digits");
    {
        const engine::ui::Rect icon = rectOf(t, "Menu/Canvas/Meat/Icon");
        engine::ui::Text& count = *t.scene().find("Menu/Canvas/Meat/Count")->getComponent<engine::ui::Text>();
        EXPECT_EQ(count.shownText(), "1234567890") << "ten digits, whole";
        const engine::ui::Rect countBox = rectOf(t, "Menu/Canvas/Meat/Count");
        const engine::TextLayout& l =
            count.layout(count.gameObject().getComponent<engine::ui::RectTransform>()->rect(), 0.5f);
        EXPECT_GE(countBox.center().x - l.extent.x * 0.25f, icon.max.x) << "the digits clear the icon";
        // Both tracks at their last step say so.
        for (const char* track : {"ButtonPower", "ButtonSpeed"}) {
            const std::string path = std::string("Menu/Canvas/Upgrade/PanelUpgrade/") + track + "/Max";
            const engine::GameObject* max = t.scene().find(path);
            ASSERT_NE(max, nullptr) << path << " is shown";
            EXPECT_EQ(max->transform().find("Text")->gameObject().getComponent<engine::ui::Text>()->text(),
                      "MAX");
        }
        EXPECT_FALSE(t.scene().find("Menu/Canvas/DinoName")->getComponent<engine::ui::Text>()->text().empty())
            << "the lab names the monster it shows";
    }
    press("ButtonUpgradeClose");
    press("ButtonQuest");
    t.frames(30);
    snap(t, "read_quests");
    press("ButtonQuestClose");
    press("ButtonSetting");
    t.frames(30);
    EXPECT_TRUE(engine::ui::typeInto(t.scene(), "Field", "Rex"));
    t.frames(10);
    snap(t, "read_settings_name_focus");
    press("ButtonSettingsClose");
    PopupHack::Instance().Show();
    t.frames(30);
    snap(t, "read_cheats_menu");
    PopupHack::Instance().Hide();
    t.frames(30);
}

TEST_F(ReadableScreensScreenshotTest, NotEnoughMoneyOnALockedMonster) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    engine::Prefs::setInt("hand_tutorial_play", 1);
    GameModels::SetMeat(100);
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);
    BrontakUI::Instance().Show(5);  // sold for meat
    EXPECT_TRUE(engine::ui::pressButton(t.scene(), "ButtonBrontak"));
    t.frames(30);
    snap(t, "read_lab_locked");
    EXPECT_TRUE(engine::ui::pressButton(t.scene(), "Meat"));
    t.frames(30);
    snap(t, "read_not_enough_money");
    EXPECT_EQ(t.scene().find("PopupConfirm/Panel/Header"), nullptr) << "no empty title bar";
    EXPECT_NE(t.scene().find("PopupConfirm/Panel/Message"), nullptr);
}

// The first win leads only on (NEXT), the second on or back to the menu.
TEST_F(ReadableScreensScreenshotTest, TheFirstTwoWins) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    for (int level = 1; level <= 2; ++level) {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        draw(t);
        MatchOptions options;
        options.Level = level;
        options.Autoplay = true;  // the bot closes the mission popup
        options.QuitAtEnd = false;
        MatchRunner runner(t.engine, options);
        t.seconds(3.0f);
        GameManager::Find()->Win();
        t.seconds(6.0f);
        snap(t, "read_win_" + std::to_string(level));
        // The panel ends under its last button, and a lone MENU stands in the middle.
        const engine::ui::Rect panel = rectOf(t, "PopupWin/Panel");
        const engine::ui::Rect next = rectOf(t, "PopupWin/Panel/ButtonNext");
        EXPECT_EQ(t.scene().find("PopupWin/Panel/Row/ButtonMenu") != nullptr, level == 2);
        const engine::ui::Rect last = level == 2 ? rectOf(t, "PopupWin/Panel/Row/ButtonMenu") : next;
        EXPECT_LT(panel.max.y - last.max.y, 60.0f) << "no empty lower part";
        EXPECT_NEAR(last.center().x, panel.center().x, 1.0f);
    }
}

// A grown monster's view of the city, with its damage numbers, and the cheat panel of a match.
TEST_F(ReadableScreensScreenshotTest, AGrownMonsterAndTheMatchCheats) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    draw(t);
    MatchOptions options;
    options.Level = 25;
    options.Autoplay = true;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.seconds(3.0f);
    GameManager::Find()->Dino->DinoProfile->NextLevel(25);
    t.seconds(8.0f);
    snap(t, "read_grown_monster");
    PopupHack::Instance().Show();
    t.frames(30);
    snap(t, "read_cheats_match");
    const engine::ui::Rect panel = rectOf(t, "PopupHack/Panel");
    EXPECT_LE(rectOf(t, "PopupHack/Panel/List/BtnShadow").max.y, panel.max.y) << "SHADOWS inside the panel";
    PopupHack::Instance().Hide();
}

}  // namespace
