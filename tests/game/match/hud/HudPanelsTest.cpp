// The match's heads-up panels: the power-up timers and the eaten count.
#include <gtest/gtest.h>

#include <string>

#include "../MatchTestContent.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "match/hud/PanelLevelUpUI.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "monsters/PanelItemUI.h"

namespace {

// The timer panels start inactive, so a visible one was shown by the code under test. The bar
// scale of 0.7 and the text 99 differ from the empty bar and the 0 that Init has to set, so an
// Init that did nothing would be noticed.
const char* kHud = R"({"name": "Hud", "children": [
  {"name": "Items", "components": [{"type": "PanelItemUI",
      "PanelSpeed": "@Speed", "PanelPower": "@Power", "PanelImmortal": "@Immortal",
      "SpeedBar": "@Speed/Bar", "PowerBar": "@Power/Bar", "ImmortalBar": "@Immortal/Bar"}],
   "children": [{"name": "Speed", "active": false, "children": [{"name": "Bar"}]},
                {"name": "Power", "active": false, "children": [{"name": "Bar"}]},
                {"name": "Immortal", "active": false, "children": [{"name": "Bar"}]}]},
  {"name": "LevelUp", "components": [{"type": "PanelLevelUpUI", "Bar": "@Bar", "TxtMeat": "@Count"}],
   "children": [{"name": "Bar", "scale": [0.7, 1, 1]}, {"name": "Count", "components": [{"type": "Text", "Text": "99"}]}]}]})";

class HudPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Template::parse("Test/Hud", kHud)->instantiateAsScene(t.scene());
        t.frames(1);
    }
    // Picks the scene root by the first part of the path and searches below it for the rest:
    // "Items/Power/Bar" takes root Items, then "Power/Bar". Inactive objects are found as well.
    // The path has to exist, since each lookup result is used directly.
    engine::GameObject& object(const std::string& path) {
        engine::Transform* at = nullptr;
        for (engine::GameObject* root : t.scene().roots())
            if (root->name() == path.substr(0, path.find('/'))) at = &root->transform();
        const std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
        if (!rest.empty()) at = at->find(rest);
        return at->gameObject();
    }
    // A bar shows its progress as local x scale, from 0 for empty to 1 for full.
    float fill(const std::string& panel) {
        return object("Items/" + panel + "/Bar").transform().localScale().x;
    }
    bool shown(const std::string& panel) { return object("Items/" + panel).activeSelf(); }
    // Runs frame by frame until the bar has moved `steps` times.
    void steps(const std::string& panel, int steps) {
        float last = fill(panel);
        // Counts changes of the bar and not frames, because the bar need not move on every frame.
        // The frame limit ends the loop when the bar stands still, and the caller's next check
        // then fails.
        for (int moved = 0, frame = 0; moved < steps && frame < 100000; ++frame) {
            t.frames(1);
            if (fill(panel) != last) ++moved;
            last = fill(panel);
        }
    }

    testing_support::TestEngine t;
};

TEST_F(HudPanelsTest, AFiveSecondPowerUpHidesItsPanelAfterThe51stStep) {
    PanelItemUI::Instance().ShowPowerBar(5.0f);
    EXPECT_TRUE(shown("Power"));
    EXPECT_FLOAT_EQ(fill("Power"), 0.0f);
    EXPECT_FALSE(shown("Speed")) << "the bars run independently";
    steps("Power", 1);
    // One step adds 0.1 s, which is 0.1 / 5 = 0.02 of the bar.
    EXPECT_NEAR(fill("Power"), 0.02f, 1e-6f);
    steps("Power", 49);
    EXPECT_TRUE(shown("Power")) << "fifty steps of 0.1 add up to just under 5 in single precision";
    EXPECT_LT(fill("Power"), 1.0f);
    steps("Power", 1);
    EXPECT_FALSE(shown("Power"));
    // The 51st step carries the count to about 5.1 of 5 seconds, so the test asks for at least 1
    // and not for exactly 1.
    EXPECT_GE(fill("Power"), 1.0f);
}

TEST_F(HudPanelsTest, ASecondPickUpEmptiesTheBarAndRunsItForTheNewLength) {
    PanelItemUI& panel = PanelItemUI::Instance();
    panel.ShowSpeedBar(5.0f);
    t.seconds(2.0f);
    // 2 of 5 seconds is 0.4. The tolerance allows for one step of 0.02 either way.
    EXPECT_NEAR(fill("Speed"), 0.4f, 0.03f);
    panel.ShowSpeedBar(1.0f);
    EXPECT_FLOAT_EQ(fill("Speed"), 0.0f);
    steps("Speed", 5);
    // Five steps of 0.1 s out of 1 s make 0.5. A first routine still running would move the bar as
    // well and spoil this count.
    EXPECT_NEAR(fill("Speed"), 0.5f, 1e-5f) << "one routine, counting the new length";
    // With about 0.5 s already counted, 0.7 s more passes the new length of 1 s.
    t.seconds(0.7f);
    EXPECT_FALSE(shown("Speed")) << "the first pick-up's 3 seconds left do not count";
}

TEST_F(HudPanelsTest, PausedTimeDoesNotAdvanceTheBars) {
    PanelItemUI::Instance().ShowImmortalBar(2.0f);
    t.seconds(0.5f);
    const float before = fill("Immortal");
    t.engine.time().setTimeScale(0.0f);
    // Far longer than the 2 s power-up, so a bar that ignored the time scale would have run out
    // and hidden its panel.
    t.seconds(5.0f);
    EXPECT_FLOAT_EQ(fill("Immortal"), before);
    EXPECT_TRUE(shown("Immortal"));
    t.engine.time().setTimeScale(1.0f);
    // 0.5 s before the pause and 1.7 s after it make 2.2 s, just past the 2 s length.
    t.seconds(1.7f);
    EXPECT_FALSE(shown("Immortal"));
}

TEST_F(HudPanelsTest, InitShowsZeroAndFollowsThePlayersMeals) {
    // The rival is created before the player, so Init has to choose its profile by IsMine and
    // cannot simply take the first one.
    auto& rival = t.scene().createObject("Rival").addComponent<DinoProfile>();
    auto& mine = t.scene().createObject("Player").addComponent<DinoProfile>();
    mine.IsMine = true;
    mine.LevelDinoConfig.EnemyToNextLevel = 4;
    const auto& label = *object("LevelUp/Count").getComponent<engine::ui::Text>();
    const auto bar = [&] { return object("LevelUp/Bar").transform().localScale().x; };

    PanelLevelUpUI::Instance().Init();
    PanelLevelUpUI::Instance().Init();  // a second start must not subscribe twice
    EXPECT_EQ(label.text(), "0");
    EXPECT_FLOAT_EQ(bar(), 0.0f);
    EXPECT_EQ(mine.OnTotalEnemyCallback.Count(), 1u);
    mine.UpdateTotalEnemy(3);
    EXPECT_EQ(label.text(), "3");
    EXPECT_FLOAT_EQ(bar(), 0.75f) << "progress toward the next growth level";
    // 3 + 2 passes the 4 meals needed. The label keeps the total of 5, while the bar drops to 0
    // and does not carry the one meal left over.
    mine.UpdateTotalEnemy(2);
    EXPECT_EQ(label.text(), "5");
    EXPECT_FLOAT_EQ(bar(), 0.0f) << "the meal that completes a level starts the count again";
    rival.UpdateTotalEnemy(40);
    EXPECT_EQ(label.text(), "5") << "only the player's own meals";
}

TEST_F(HudPanelsTest, OnlyThePlayersMonsterShowsItsPowerUps) {
    for (bool isMine : {false, true}) {
        engine::GameObject& monster = t.scene().createObject(isMine ? "Player" : "Rival");
        auto& profile = monster.addComponent<DinoProfile>();
        profile.IsMine = isMine;
        auto& controller = monster.addComponent<DinoController>();
        // The controller reaches IsMine through this pointer, so it is set before the item is
        // used.
        controller.DinoProfile = &profile;
        controller.ItemImmortal(3.0f);
        EXPECT_EQ(shown("Immortal"), isMine);
    }
    // The player's pass left the panel up. It is hidden by hand so that the rival's call can be
    // judged on its own.
    object("Items/Immortal").setActive(false);
    t.scene().findObjectOfType<DinoController>()->ImmortalByTime(5.0f);  // the rival: no bar
    EXPECT_FALSE(shown("Immortal"));
}

// The shipped game scene: its driver starts the display, whose panels are wired and hidden.
class HudSceneTest : public match_test::MatchTest {};

TEST_F(HudSceneTest, TheMatchStartShowsZeroMeatAndHidesEveryTimer) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    MatchRunner runner(t.engine, MatchOptions{});
    t.frames(1);
    ASSERT_EQ(t.scene().findObjectOfType<GameManager>()->State(), MatchState::Playing);
    PanelLevelUpUI& level = PanelLevelUpUI::Instance();
    ASSERT_TRUE(level.TxtMeat && level.Bar) << "the scene's own panel, not a made one";
    EXPECT_EQ(level.TxtMeat->text(), "0");
    DinoProfile::Mine()->UpdateTotalEnemy(2);
    EXPECT_EQ(level.TxtMeat->text(), "2");
    // Only checked to be above 0, because the meals needed for a level come from the shipped data.
    EXPECT_GT(level.Bar->localScale().x, 0.0f);

    PanelItemUI& items = PanelItemUI::Instance();
    // Holds pointers to the reference fields and not to the panels, so that each reference can be
    // checked before it is followed.
    for (const auto* panel : {&items.PanelSpeed, &items.PanelPower, &items.PanelImmortal}) {
        ASSERT_TRUE(*panel);
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
    }
    ASSERT_TRUE(items.SpeedBar && items.PowerBar && items.ImmortalBar);
    DinoProfile::Mine()->gameObject().getComponent<DinoController>()->ImmortalByTime(5.0f);
    EXPECT_TRUE(items.PanelImmortal->activeSelf()) << "after a revive";
}

}  // namespace
