// The sound and music rows the pause popup shares with the settings: white while on, red while
// off, and the music row starting its scene's music again when it switches music on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsStage.h"
#include "audio/SoundManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "match/hud/PopupPause.h"
#include "match/missions/LevelGameType.h"
#include "ui/SettingMusicSlot.h"
#include "ui/SettingSoundSlot.h"

namespace {

// Presses the real sound and music rows of the pause popup and compares the icon colour with what
// the sound manager reports. Each test first calls enter, because the music that starts depends on
// the scene's name and, in a match, on the mission type. The setting is then put in a known state
// before the popup is shown, and a press flips it.
class SettingSlotsTest : public results_test::ResultsTest {
protected:
    // A scene of that name with a sound manager and the pause popup's rows.
    void enter(const std::string& sceneName) {
        // The scene is loaded first, since the sound manager and the popup are created in
        // whichever scene is current. The two pointers belong to that scene and are null until
        // enter has run.
        t->engine.loadScene(sceneName);
        sound = &scene().createObject("SoundManager").addComponent<Tavrik::SoundManager>();
        sound->musics = {"mfx_menu", "mfx_crowd_chaos", "mfx_human", "mfx_bonus"};
        popup = &load("UI/PopupPause");
    }
    glm::vec4 icon(const std::string& row) {
        return find(*popup, "Panel/" + row + "/Icon")->getComponent<engine::ui::Image>()->color;
    }
    bool playing(const std::string& music) { return sound->IsMusicPlay(music); }

    Tavrik::SoundManager* sound = nullptr;
    engine::GameObject* popup = nullptr;
};

TEST_F(SettingSlotsTest, TheSoundRowShowsAndSwitchesTheSetting) {
    enter("MenuScene");
    // Setting the state before Show gives the first colour check a fixed start that does not
    // depend on a stored setting.
    sound->SoundOn();
    PopupPause::Instance().Show();
    EXPECT_EQ(icon("Sound"), SettingSoundSlot::OnColor);
    ASSERT_TRUE(press("Sound"));
    EXPECT_EQ(icon("Sound"), SettingSoundSlot::OffColor);
    EXPECT_FALSE(sound->IsSoundOn());
    ASSERT_TRUE(press("Sound"));
    EXPECT_EQ(icon("Sound"), SettingSoundSlot::OnColor);
    EXPECT_TRUE(sound->IsSoundOn());
}

TEST_F(SettingSlotsTest, SwitchingMusicOnInTheMenuStartsTheMenuMusic) {
    enter("MenuScene");
    sound->MusicOff();
    PopupPause::Instance().Show();
    EXPECT_EQ(icon("Music"), SettingMusicSlot::OffColor);
    ASSERT_TRUE(press("Music"));
    EXPECT_EQ(icon("Music"), SettingMusicSlot::OnColor);
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_TRUE(playing("mfx_menu"));
    ASSERT_TRUE(press("Music"));
    EXPECT_EQ(icon("Music"), SettingMusicSlot::OffColor);
    // Switching the row off has to stop the track as well as recolour the icon.
    EXPECT_FALSE(playing("mfx_menu"));
}

TEST_F(SettingSlotsTest, InAMatchTheMusicRowRestartsTheLevelsMusic) {
    enter("GameScene");
    // No level content here: the driver starts nothing (and logs why); the mission is set by hand.
    engine::GameObject& level = scene().createObject("Level");
    LevelGameType& mission = level.addComponent<LevelGameType>();
    LevelManager& manager = level.addComponent<LevelManager>();
    manager.LevelGameType = &mission;
    // The chain from the match driver to the level and its mission is built by hand, so changing
    // GameType on the one mission object is enough to switch cases.
    GameManager::Instance().CurrentLevel = &manager;
    const std::vector<std::pair<GameEnum::GameType, std::string>> cases = {
        {GameEnum::GameType::HumanRevenge, "mfx_human"},
        {GameEnum::GameType::Bonus, "mfx_bonus"},
        {GameEnum::GameType::KillRival, "mfx_crowd_chaos"}};
    for (const auto& [type, music] : cases) {
        SCOPED_TRACE(music);
        mission.GameType = type;
        // Music is switched off in each round so that the press turns it on; left on from the
        // round before, the press would turn it off and no track would start.
        sound->MusicOff();
        PopupPause::Instance().Show();
        ASSERT_TRUE(press("Music"));
        EXPECT_TRUE(playing(music));
        // Resuming closes the popup, so the next round opens it afresh with the new mission type.
        PopupPause::Instance().OnClickResume();
    }
}

TEST_F(SettingSlotsTest, ElsewhereSwitchingMusicOnStartsNothing) {
    enter("LoadingScene");
    sound->MusicOff();
    PopupPause::Instance().Show();
    ASSERT_TRUE(press("Music"));
    // The setting itself still changes here; it is just that none of the four tracks begins.
    EXPECT_TRUE(sound->IsMusicOn());
    for (const char* music : {"mfx_menu", "mfx_crowd_chaos", "mfx_human", "mfx_bonus"})
        EXPECT_FALSE(playing(music));
}

}  // namespace
