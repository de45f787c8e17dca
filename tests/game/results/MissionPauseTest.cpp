// The popups that slow or stop the match: the mission popup at time scale 0.05 with its sentences,
// and the pause popup at 0 with the blood switch and its ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsStage.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/SettingSave.h"
#include "engine/core/Engine.h"
#include "match/hud/PopupPause.h"
#include "match/missions/PopupMission.h"

namespace {

class MissionPopupTest : public results_test::ResultsTest {
protected:
    // Names come back in child order and go by each child's own active flag, so the list is the
    // same whether or not the panel above is open.
    std::vector<std::string> shownIn(const std::string& list) {
        std::vector<std::string> up;
        for (engine::Transform* child : find(*popup, "Panel/" + list)->transform().children())
            if (child->gameObject().activeSelf()) up.push_back(child->gameObject().name());
        return up;
    }
    engine::GameObject* popup = nullptr;
};

// The picture and monsters hold object names expected to be active under Panel/Missions and
// Panel/Monsters. An empty monsters list means no monster may be up.
struct MissionCase {
    int type;
    int target;
    const char* sentence;
    const char* picture;
    std::vector<std::string> monsters;
};

TEST_F(MissionPopupTest, EachMissionHasItsSentenceAndPicture) {
    GameSave::SetCurrentLevel(4);
    DinoModels::Buy(0);
    // The level-up case expects Monster_6, the monster equipped here, so the purchase has to come
    // before that case is shown.
    DinoModels::Buy(6);  // equips it
    popup = &load("UI/PopupMission");
    const std::vector<MissionCase> cases = {
        {0, 30, "杀 30 玩家.", "KillCitizen", {}},
        {1, 2, "杀 2 敌人.", "KillRival", {}},
        {2, 5, "将怪物升级到等级 5", "LevelUp", {"Monster_6"}},
        {3, 12, "Destroy 12 建筑", "DestroyBuilding", {}},
        {4, 3, "Run away from 3 rocket", "FleeBomb", {}},
    };
    // One popup serves all the cases in turn, so each Show must also take down what the last one
    // put up: DestroyBuilding follows LevelUp and expects no monster, although Monster_6 was up
    // just before.
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.picture);
        PopupMission::Instance().Show(c.type, c.target);
        EXPECT_EQ(text(*popup, "Panel/Title"), "关卡 4 任务");
        EXPECT_EQ(text(*popup, "Panel/Mission"), c.sentence);
        EXPECT_EQ(shownIn("Missions"), std::vector<std::string>{c.picture});
        EXPECT_EQ(shownIn("Monsters"), c.monsters);
        PopupMission::Instance().Hide();
    }
}

TEST_F(MissionPopupTest, TheMatchRunsSlowlyBehindItUntilItsButton) {
    GameSave::SetCurrentLevel(1);
    popup = &load("UI/PopupMission");
    PopupMission::Instance().Show(0, 20);
    EXPECT_FLOAT_EQ(timeScale(), 0.05f);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(shown(*popup, "Panel"));
    // The stage's seconds pass at full length whatever the time scale. At 0.05 this half second is
    // only 0.025 s of game time, so an opening timed in game time would hardly have begun when the
    // button is pressed.
    t->seconds(0.5f);
    ASSERT_TRUE(press("ButtonPlay")) << "the popup opens while the match is slowed";
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(shown(*popup, "Panel"));
    EXPECT_FALSE(shown(*popup, "Fade"));
}

class PausePopupTest : public results_test::ResultsTest {
protected:
    // The base comes first because load needs its engine and scene. The popup is loaded but not
    // opened; each test sets its save and then calls Show itself.
    void SetUp() override {
        ResultsTest::SetUp();
        popup = &load("UI/PopupPause");
    }
    std::string blood() { return text(*popup, "Panel/ButtonBlood/Label"); }
    engine::GameObject* popup = nullptr;
};

TEST_F(PausePopupTest, ThePauseStopsTheMatchAndResumeStartsItAgain) {
    PopupPause::Instance().Show();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(hudShown());
    EXPECT_TRUE(shown(*popup, "Panel"));
    ASSERT_TRUE(press("ButtonResume"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
    EXPECT_FALSE(shown(*popup, "Panel"));

    // The popup is opened again after each exit, so the close button and a plain Hide are each
    // tried from a stopped match, not from one that already runs.
    PopupPause::Instance().Show();
    ASSERT_TRUE(press("ButtonClose"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "every way out of the pause runs the match again";
    PopupPause::Instance().Show();
    PopupPause::Instance().Hide();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
}

TEST_F(PausePopupTest, TheBloodSwitchShowsAndStoresTheSetting) {
    // The setting is stored before Show because the label is filled in on opening. Starting from a
    // known Off makes the two presses read On, then Off again.
    SettingSave::BloodOff();
    PopupPause::Instance().Show();
    EXPECT_EQ(blood(), "Blood : Off");
    ASSERT_TRUE(press("ButtonBlood"));
    EXPECT_EQ(blood(), "Blood : On");
    EXPECT_TRUE(SettingSave::IsBloodOn());
    ASSERT_TRUE(press("ButtonBlood"));
    EXPECT_EQ(blood(), "Blood : Off");
    EXPECT_TRUE(SettingSave::IsBloodOff());

    // The setting changes behind the open popup, whose label still says Off from the last press.
    // Only a fresh read during the next Show can turn it to On.
    SettingSave::BloodOn();
    PopupPause::Instance().Hide();
    PopupPause::Instance().Show();
    EXPECT_EQ(blood(), "Blood : On") << "read again on every opening";
}

// The flag is held by reference across the wait, so the caller's bool must live until the routine
// finishes or is ended.
engine::Routine Wander(bool& arrived) {
    co_await engine::WaitSeconds{0.5f};
    arrived = true;
}

// Each parameter pairs a button's object name with the scene that pressing it must lead to.
class PauseLeaveTest : public PausePopupTest,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PauseLeaveTest, EndsTheMatchsRoutinesAndLeaves) {
    const auto [button, sceneName] = GetParam();
    GameSave::SetCurrentLevel(7);
    bool arrived = false;
    // The routine starts before the pause and needs half a second, while the press below takes a
    // single frame, so it is still waiting when the scene changes.
    t->engine.scheduler().start(Wander(arrived));
    PopupPause::Instance().Show();
    ASSERT_TRUE(press(button));
    EXPECT_EQ(scene().name(), sceneName);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Twice the routine's wait, at time scale 1: had it survived the scene change, it would have
    // set the flag by now.
    t->seconds(1.0f);
    EXPECT_FALSE(arrived) << "the scheduler's routines do not outlive the match";
    EXPECT_EQ(GameSave::GetCurrentLevel(), 7) << "the same level again";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseLeaveTest,
                         ::testing::Values(std::pair{"ButtonReplay", "LoadingScene"},
                                           std::pair{"ButtonMenu", "MenuScene"}));

}  // namespace
