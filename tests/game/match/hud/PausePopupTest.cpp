// The pause popup: the match stopped at time scale 0, the blood switch and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../results/ResultsStage.h"
#include "data/GameModels.h"
#include "data/SettingSave.h"
#include "engine/core/Engine.h"
#include "match/hud/PopupPause.h"

namespace {

class PausePopupTest : public results_test::ResultsTest {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the popup is loaded into a prepared stage.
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

    // The same popup is opened again after each way out, so every exit also has to leave it in a
    // state from which Show stops the match anew.
    PopupPause::Instance().Show();
    ASSERT_TRUE(press("ButtonClose"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "every way out of the pause runs the match again";
    PopupPause::Instance().Show();
    PopupPause::Instance().Hide();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
}

TEST_F(PausePopupTest, TheBloodSwitchShowsAndStoresTheSetting) {
    // Stores a known setting first, so the label expected below does not depend on a default.
    SettingSave::BloodOff();
    PopupPause::Instance().Show();
    EXPECT_EQ(blood(), "Blood : Off");
    ASSERT_TRUE(press("ButtonBlood"));
    EXPECT_EQ(blood(), "Blood : On");
    EXPECT_TRUE(SettingSave::IsBloodOn());
    ASSERT_TRUE(press("ButtonBlood"));
    EXPECT_EQ(blood(), "Blood : Off");
    EXPECT_TRUE(SettingSave::IsBloodOff());

    // Changed directly while the popup is still open, not through its button. Only the next Show
    // is expected to bring the label up to date.
    SettingSave::BloodOn();
    PopupPause::Instance().Hide();
    PopupPause::Instance().Show();
    EXPECT_EQ(blood(), "Blood : On") << "read again on every opening";
}

// Sets the flag after half a second of game time. It holds the flag by reference, so the variable
// has to live as long as the routine can still run.
engine::Routine Wander(bool& arrived) {
    co_await engine::WaitSeconds{0.5f};
    arrived = true;
}

// Runs once for each button that leaves the match. The parameter pairs the button's name with the
// scene expected afterwards.
class PauseLeaveTest : public PausePopupTest,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PauseLeaveTest, EndsTheMatchsRoutinesAndLeaves) {
    const auto [button, sceneName] = GetParam();
    GameSave::SetCurrentLevel(7);
    bool arrived = false;
    // Started on the engine's scheduler and not on a component of the scene, so leaving the match
    // has to stop it there.
    t->engine.scheduler().start(Wander(arrived));
    PopupPause::Instance().Show();
    ASSERT_TRUE(press(button));
    EXPECT_EQ(scene().name(), sceneName);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Wander needs 0.5 s and time runs at scale 1 again, so one second would be enough for a
    // surviving routine to set the flag.
    t->seconds(1.0f);
    EXPECT_FALSE(arrived) << "the scheduler's routines do not outlive the match";
    EXPECT_EQ(GameSave::GetCurrentLevel(), 7) << "the same level again";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseLeaveTest,
                         ::testing::Values(std::pair{"ButtonReplay", "LoadingScene"},
                                           std::pair{"ButtonMenu", "MenuScene"}));

}  // namespace
