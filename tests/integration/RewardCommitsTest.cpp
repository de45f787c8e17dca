// Every reward and purchase of the menu changes the player's state in one commit of the store, so a
// kill lands before it or after it, never inside: the shipped menu, headless, pressed by button name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MatchFixture.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/LoginRewardModels.h"
#include "data/QuestModels.h"
#include "data/TimerUtils.h"
#include "data/VumSave.h"
#include "engine/core/Scene.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupHack.h"

namespace {

// Presses one named button from inside a frame's update, so the press runs as part of the engine's
// loop and not between two frames.
class Finger : public engine::Component {
public:
    std::string button;
    void onUpdate() override {
        if (!button.empty()) {
            EXPECT_TRUE(engine::ui::pressButton(scene(), button)) << button;
        }
        // Cleared after the first try, hit or miss, so the frames that follow don't press again
        // and pay twice.
        button.clear();
    }
};

class RewardCommitsTest : public MatchFixture {
protected:
    // The clock, the ad outcome and the tutorial flag are set before the splash loads, and the
    // wait lets it lead on to the menu, which each path asserts first.
    void SetUp() override {
        MatchFixture::SetUp();
        TimerUtils::SetLocalNow(2026, 12, 24, 10);
        ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Watched;
        engine::AdService::install(t.engine, ads);
        engine::Prefs::setInt("hand_tutorial_play", 1);
        VumSave::Unload();
        t.engine.loadScene("Splash");
        t.seconds(2.6f);
        t.frames(2);
    }
    void TearDown() override {
        TimerUtils::SetClock({});
        MatchFixture::TearDown();
    }

public:
    // Runs six frames in all. The finger is looked up again rather than kept by pointer, because a
    // press may load another scene and take the finger with it.
    void press(const std::string& name) {
        t.scene().createObject("Finger").addComponent<Finger>().button = name;
        t.frames(5);
        if (Finger* still = t.scene().findObjectOfType<Finger>()) still->gameObject().destroy();
        t.frames(1);
    }
    void reloadMenu() {
        t.engine.loadScene("MenuScene");
        t.frames(3);
    }
    void openCheats() {
        PopupHack::Instance().Show();
        t.frames(3);
    }
    engine::Scene& scene() { return t.scene(); }
    void browseTo(int id) {
        // Stops after 20 presses without failing; if the id was not reached, the path's own done
        // check reports it.
        for (int n = 0; n < 20 && BrontakUI::Instance().IndexId() != id; ++n) press("ButtonNext");
    }

protected:
    // Declared before the engine, so it is created first and the fixture's reference is released
    // only after the engine is gone.
    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    testing_support::TestEngine t{CHOMP_CONTENT_DIR, 8};
};

// One row of the table. Each runs on its own fixture, so the amounts in done don't add up across
// rows.
struct Path {
    const char* name;
    std::function<void(RewardCommitsTest&)> prepare;  // reaches the button; may commit
    const char* button;                               // the press that pays or buys
    std::function<bool()> done;                       // the change happened
};

class EveryPath : public RewardCommitsTest, public ::testing::WithParamInterface<Path> {};

TEST_P(EveryPath, IsOneCommit) {
    const Path& p = GetParam();
    ASSERT_EQ(t.scene().name(), "MenuScene");
    p.prepare(*this);
    // Read after prepare, whose own commits must not count. From here exactly one more is allowed:
    // none would mean the change was not stored, two would leave a gap where a kill keeps half of
    // it.
    const int64_t before = engine::Prefs::store()->commits();
    press(p.button);
    EXPECT_TRUE(p.done()) << p.name;
    EXPECT_EQ(engine::Prefs::store()->commits(), before + 1) << p.name;
}

int meat() {
    return GameModels::GetGameData().Meat;
}

// The table is built before any fixture's SetUp, so whatever reads the save or the store stays
// inside the lambdas.
INSTANTIATE_TEST_SUITE_P(
    RewardsAndPurchases, EveryPath,
    ::testing::Values(
        Path{"daily free meat", [](auto& f) { f.press("ButtonShop"); }, "FreeMeat",
             [] { return meat() == 5000; }},
        Path{"login day claim", [](auto& f) { f.press("ButtonLogin"); }, "ButtonClaim",
             [] { return LoginRewardModels::IsClaim(1) && meat() == 1000; }},
        Path{"quest tier claim",
             [](auto& f) {
                 QuestModels::UpdateQuestValue(0, 100);
                 f.press("ButtonQuest");
             },
             "ButtonClaim", [] { return QuestModels::GetQuestOwner(0)->Index == 1 && meat() == 200; }},
        Path{"upgrade for meat",
             [](auto& f) {
                 // Adds to the balance: of the 1000 meat the first power step takes 500, and done
                 // expects the other 500.
                 PanelMeatUI::Instance().UpdateMeat(1000);
                 f.press("ButtonBrontak");
             },
             "ButtonPower",
             [] { return DinoModels::GetDinoOwner(0)->UpgradePowerIndex == 1 && meat() == 500; }},
        Path{"monster for meat",
             [](auto& f) {
                 PanelMeatUI::Instance().UpdateMeat(15000);
                 f.press("ButtonBrontak");
                 f.browseTo(5);
             },
             "Meat", [] { return DinoModels::IsBuy(5) && meat() == 0; }},
        Path{"monster for an ad",
             [](auto& f) {
                 f.press("ButtonBrontak");
                 // SetUp scripts the ad as watched to the end. Buying and equipping the monster
                 // must share the single commit.
                 f.browseTo(6);
             },
             "WatchAds", [] { return DinoModels::IsBuy(6) && DinoModels::GetData().DinoEquipId == 6; }},
        Path{"first deploy of a new player",
             [](auto& f) {
                 // Undoes the flag from SetUp; the menu is loaded again so that it starts with the
                 // tutorial still to play.
                 engine::Prefs::setInt("hand_tutorial_play", 0);
                 f.reloadMenu();
             },
             "ButtonHandPlay",
             [] {
                 return engine::Prefs::getInt("hand_tutorial_play") == 1 && GameSave::GetCurrentLevel() == 1;
             }},
        Path{"level jump of the cheat panel",
             [](auto& f) {
                 // The loading scene it leads to then stores no new monster of its own.
                 GameSave::SetCurrentBrontakId(DinoModels::GetData().DinoEquipId);
                 f.openCheats();
                 // A failed ASSERT here leaves only this lambda; the test still goes on to press
                 // the button.
                 ASSERT_TRUE(engine::ui::typeInto(f.scene(), "Input", "7"));
             },
             "ButtonHackPlay",
             [] { return GameModels::GetGameData().MaxLevel == 7 && GameSave::GetCurrentLevel() == 7; }}),
    [](const ::testing::TestParamInfo<Path>& p) {
        // GoogleTest takes only letters, digits and underscores in these names, so "daily free
        // meat" becomes "daily_free_meat". Only spaces are replaced, and names must stay unique.
        std::string name = p.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
