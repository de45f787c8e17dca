// The front end on the shipped content, headless, pressing buttons by name as a player does: the
// splash to the menu, the monster lab (browse, buy, refuse, upgrade to the end, unlock by an ad),
// deploying into a won match and back to the lab, quests over two matches, the login calendar over
// simulated days, the daily free meat, the settings across a restart and the cheat panel; the
// first-play hand over its dim, the match's touch hint, the reward popup's model, the lab's camera
// shake and the click of every menu button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "MatchFixture.h"
#include "audio/SoundManager.h"
#include "autoplay/MatchRunner.h"
#include "core/GameLanguage.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/LoginRewardModels.h"
#include "data/QuestModels.h"
#include "data/SettingSave.h"
#include "data/TimerUtils.h"
#include "data/VumSave.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/fx/CameraShaker.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/RecordingShareService.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/text/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/ButtonSound.h"
#include "frontend/ButtonUpgradeUI.h"
#include "frontend/NotifyLoginUI.h"
#include "frontend/NotifyQuestUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PanelUpgradeUI.h"
#include "frontend/PopupConfirm.h"
#include "frontend/PopupDeployMode.h"
#include "frontend/PopupHack.h"
#include "frontend/PopupLoginReward.h"
#include "frontend/PopupQuest.h"
#include "frontend/PopupReward.h"
#include "frontend/PopupSettings.h"
#include "frontend/PopupShop.h"
#include "frontend/QuestSlot.h"
#include "frontend/SettingBloodSlot.h"
#include "frontend/SettingFpsSlot.h"
#include "frontend/SettingLanguageSlot.h"
#include "frontend/SettingUsernameSlot.h"
#include "frontend/TouchTutorialUI.h"
#include "frontend/TutorialMenuUI.h"
#include "match/GameManager.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/VumExecute.h"
#include "services/AdsCapping.h"
#include "ui/SettingSoundSlot.h"
#include "ui/TooltipMessageUI.h"

namespace {

// Presses a button during a frame, as a tap does (a scene it loads then waits for the frame's end).
class Finger : public engine::Component {
public:
    // The name to press at the next update; empty means there is nothing to do, so one assignment
    // gives one attempt.
    std::string button;
    // What the last attempt returned. press() reads it a frame later, since the attempt is made
    // inside the frame and not in the call that asked for it.
    bool pressed = false;
    void onUpdate() override {
        if (button.empty()) return;
        pressed = engine::ui::pressButton(scene(), button);
        // Cleared even when the press failed, so a button that was missing or hidden is not tried
        // again on later frames.
        button.clear();
    }
};

// One engine serves the whole test, and boot() may be called on it repeatedly: a restart of the
// program is played by dropping the loaded save data and going through the splash again. Stored
// data therefore carries over from one boot() to the next within a test.
class FrontEndFlowTest : public MatchFixture {
protected:
    // The back type and the clock are static and would outlive a test, so they are set here and
    // put back in TearDown. The day-dependent tests move the clock on from this date themselves.
    void SetUp() override {
        MatchFixture::SetUp();
        GameSave::BackType = GameEnum::BackMenuType::None;
        TimerUtils::SetLocalNow(2026, 12, 24, 10);
        // Rewarded ads count as watched unless a test says otherwise; tests of a skipped or a long
        // video change this after SetUp.
        ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Watched;
    }
    void TearDown() override {
        // The fixed time is removed before the base fixture is torn down, so that it does not leak
        // into the next test of the process.
        TimerUtils::SetClock({});
        GameSave::BackType = GameEnum::BackMenuType::None;
        MatchFixture::TearDown();
    }

    // One start of the program, through the splash to the menu.
    void boot() {
        // The services go in before the splash loads, so the scenes find the scripted ones from
        // their first frame.
        engine::AdService::install(t.engine, ads);
        t.engine.setService<engine::ShareService>(share);
        // The next read of any saved data comes from the database, as in a newly started program.
        // This is what lets a second boot() prove that something was really stored.
        VumSave::Unload();
        t.engine.loadScene("Splash");
        t.seconds(2.6f);
        // A failed ASSERT here only leaves boot(), not the test that called it; the test goes on
        // with whatever scene is loaded.
        ASSERT_EQ(t.scene().name(), "MenuScene");
        t.frames(2);
    }
    // The first play is done: the menu opens on its main screen without the hand.
    void installed() {
        // Written before boot(), so the menu already finds it when it opens. Tests about the
        // first-play hand call boot() directly instead.
        engine::Prefs::setInt("hand_tutorial_play", 1);
        boot();
    }
    // Presses a button by name from inside a frame and tells whether it could be pressed. It works
    // without a screen position, so nothing lying over the button matters; use touch() where that
    // does. A true result says only that the press was delivered: a locked or used-up button may
    // still do nothing.
    bool press(const std::string& name) {
        Finger& finger = t.scene().createObject("Finger").addComponent<Finger>();
        finger.button = name;
        // The finger's onUpdate runs in this frame and makes the press.
        t.frames(1);
        // The finger may have gone with its scene.
        const Finger* still = t.scene().findObjectOfType<Finger>();
        // A finger that cannot be found went away with its scene, which counts as a press that
        // worked.
        const bool done = still ? still->pressed : true;
        if (still) still->gameObject().destroy();
        // A second frame lets the removal and whatever the button started take effect. The next
        // call makes its own finger and must not find this one.
        t.frames(1);
        return done;
    }
    // A finger on the screen there and lifted, as a player touches.
    void touch(glm::vec2 pixel) {
        engine::Input& in = engine::Input::of(t.engine);
        in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Down, 1, pixel));
        t.frames(1);
        in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Up, 1, pixel));
        t.frames(1);
    }
    // Down and up fall in different frames, as in touch(), so code that asks for a key going down
    // has a frame in which to see it.
    void typeKey(engine::Key key) {
        engine::Input& in = engine::Input::of(t.engine);
        in.queueEvent(engine::synthetic::key(key, true));
        t.frames(1);
        in.queueEvent(engine::synthetic::key(key, false));
        t.frames(1);
    }
    // A popup that is missing from the scene counts as closed, so this can be asked in any scene
    // without a null check.
    template <class Popup>
    bool open() {
        const Popup* popup = Popup::Find();
        return popup && popup->PopupBase && popup->PopupBase->IsShow;
    }
    // Read afresh at each call, so after VumSave::Unload() it gives the stored amount and not a
    // remembered one.
    static int meat() { return GameModels::GetGameData().Meat; }
    // A missing label gives a readable text, so a comparison fails with a message instead of
    // following a null reference.
    static std::string shown(const engine::Ref<engine::ui::Text>& label) {
        return label ? label->text() : "(none)";
    }
    // Looks at the parents too: an object that is switched on inside a hidden panel is not active.
    // A missing reference is also false, so false means hidden or absent.
    static bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Steps forward only and relies on the viewer wrapping from 18 to 0: from 3 to 0 takes 16
    // presses. The id must lie between 0 and 18, or the loop never ends. A press that fails leaves
    // the function through ASSERT_TRUE.
    void browseTo(int id) {
        while (BrontakUI::Instance().IndexId() != id) ASSERT_TRUE(press("ButtonNext"));
    }

    // The test keeps its own hold on both services, to script their outcomes and to read what the
    // game asked of them. They stay the same objects through every boot().
    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    std::shared_ptr<engine::RecordingShareService> share = std::make_shared<engine::RecordingShareService>();
    // Declared last, so it is destroyed first, while the test still holds the services it uses.
    testing_support::TestEngine t{CHOMP_CONTENT_DIR, 8};
};

TEST_F(FrontEndFlowTest, AFreshStartBrowsesBuysRefusesAndUpgradesToTheLastStep) {
    boot();
    // These references belong to the loaded menu scene. They stay good to the end of this test
    // because nothing here reloads the scene.
    PanelMeatUI& counter = PanelMeatUI::Instance();
    BrontakUI& lab = BrontakUI::Instance();
    EXPECT_EQ(shown(counter.TxtMeat), "0");
    EXPECT_EQ(lab.IndexId(), 0);
    EXPECT_FALSE(active(lab.PanelLocked));
    EXPECT_NE(t.scene().find("Hand"), nullptr) << "the first-play hand";

    // Browsing: the last monster wraps to the first; a locked one keeps the equipped monster.
    ASSERT_TRUE(press("ButtonPrev"));
    // The ids run from 0 to 18, so one step back from 0 lands on 18 and one step forward returns
    // to 0.
    EXPECT_EQ(lab.IndexId(), 18);
    EXPECT_TRUE(active(lab.PanelLocked));
    ASSERT_TRUE(press("ButtonNext"));
    EXPECT_EQ(lab.IndexId(), 0);
    ASSERT_TRUE(press("ButtonBrontak"));
    PanelUpgradeUI& panel = PanelUpgradeUI::Instance();
    ASSERT_TRUE(panel.IsPopupShow());
    EXPECT_TRUE(active(panel.PanelUpgrade)) << "monster 0 is owned";
    ASSERT_TRUE(press("ButtonNext"));
    EXPECT_TRUE(active(panel.LevelUnlock)) << "the panel follows the viewer";
    // Monsters open in different ways, and the panel shows a different part for each: number 1
    // asks for a level, number 2 for days of login, number 5 for meat.
    EXPECT_EQ(shown(panel.TxtLevelRequired), "解锁于等级 5");
    ASSERT_TRUE(press("ButtonNext"));
    EXPECT_EQ(shown(panel.TxtDailyReward), "连续登录 2 天");
    browseTo(5);
    ASSERT_TRUE(active(panel.Meat));
    // This price sets the amounts below: 14,999 is one short of it, and adding 1 meets it exactly.
    EXPECT_EQ(shown(panel.TxtMeat), "15000");
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 0);

    // Too little meat: the notice, nothing charged; its Yes opens the shop, and closing that buys nothing.
    GameModels::SetMeat(14999);
    // The price button can be pressed even when the player cannot pay; the refusal comes as a
    // popup, so the press itself succeeds.
    ASSERT_TRUE(press("Meat"));
    ASSERT_TRUE(open<PopupConfirm>());
    EXPECT_EQ(shown(PopupConfirm::Instance().TxtMessage), "金钱不足!");
    ASSERT_TRUE(press("ButtonYes"));
    EXPECT_TRUE(open<PopupShop>());
    EXPECT_FALSE(open<PopupConfirm>());
    EXPECT_EQ(meat(), 14999);
    EXPECT_FALSE(DinoModels::IsBuy(5));
    ASSERT_TRUE(press("ButtonShopClose"));

    // Enough meat: charged, owned, equipped, and the panel turns to the upgrades.
    ASSERT_TRUE(press("ButtonPrev"));
    ASSERT_TRUE(press("ButtonNext"));
    // UpdateMeat adds to the amount, where SetMeat above replaced it: 14,999 + 1 = 15,000, the
    // exact price, so the purchase leaves 0.
    PanelMeatUI::Instance().UpdateMeat(1);
    ASSERT_TRUE(press("Meat"));
    EXPECT_EQ(meat(), 0);
    EXPECT_TRUE(DinoModels::IsBuy(5));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 5);
    EXPECT_TRUE(active(panel.PanelUpgrade));
    EXPECT_FALSE(active(lab.PanelLocked));
    // The counter on screen must follow the charge at once, without a reload of the menu.
    EXPECT_EQ(shown(counter.TxtMeat), "0");

    // Both tracks to their last step: 19,000 meat each, then a press charges nothing.
    PanelMeatUI::Instance().UpdateMeat(40000);
    ButtonUpgradeUI& power = *panel.ButtonPower;
    ButtonUpgradeUI& speed = *panel.ButtonSpeed;
    // The values of monster 5 before any upgrade; after the nine steps below they read 500 and
    // 4.5.
    EXPECT_EQ(shown(power.TxtUpgrade), "230");
    EXPECT_EQ(shown(power.TxtMeat), "500");
    EXPECT_EQ(shown(speed.TxtUpgrade), "3");
    // Nine presses on each track take its index from 0 to 9, the last step. The two are pressed in
    // turn, so neither may disturb the other's price or index.
    for (int step = 1; step <= 9; ++step) {
        ASSERT_TRUE(press("ButtonPower")) << step;
        ASSERT_TRUE(press("ButtonSpeed")) << step;
    }
    // 40,000 less 19,000 for each of the two tracks leaves 2,000.
    EXPECT_EQ(meat(), 40000 - 2 * 19000);
    EXPECT_EQ(DinoModels::GetDinoOwner(5)->UpgradePowerIndex, 9);
    EXPECT_EQ(DinoModels::GetDinoOwner(5)->UpgradeSpeedIndex, 9);
    EXPECT_EQ(shown(power.TxtUpgrade), "500");
    EXPECT_EQ(shown(speed.TxtUpgrade), "4.5");
    // At the last step there is no price and no ad to offer, so both parts of the button are
    // hidden.
    EXPECT_FALSE(active(power.PanelMeat));
    EXPECT_FALSE(active(power.PanelWatchAds));
    // The button still takes the press, so only the unchanged 2,000 below shows that nothing was
    // bought.
    ASSERT_TRUE(press("ButtonPower"));
    EXPECT_EQ(meat(), 2000);
    // Drops the data held in memory, so the two checks below read what the upgrades wrote to the
    // database.
    VumSave::Unload();
    EXPECT_EQ(DinoModels::GetDinoOwner(5)->UpgradePowerIndex, 9) << "stored";
    EXPECT_EQ(meat(), 2000);
}

TEST_F(FrontEndFlowTest, ARewardedAdUnlocksAndUpgradesOnlyWhenWatched) {
    installed();
    ASSERT_TRUE(press("ButtonBrontak"));
    browseTo(6);
    PanelUpgradeUI& panel = PanelUpgradeUI::Instance();
    ASSERT_TRUE(active(panel.WatchAds));
    // The skipped ad comes first, so the second press also shows that the offer survives a refusal
    // and can be taken again.
    ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Skipped;
    ASSERT_TRUE(press("WatchAds"));
    // The ad's result reaches the game over the following frames, so the ownership is checked only
    // after a few of them.
    t.frames(5);
    EXPECT_FALSE(DinoModels::IsBuy(6)) << "an ad closed early pays nothing";
    ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Watched;
    ASSERT_TRUE(press("WatchAds"));
    t.frames(5);
    EXPECT_TRUE(DinoModels::IsBuy(6));
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 6);
    EXPECT_EQ(meat(), 0);

    // With 400 meat the power button offers its ad; a watched ad raises the step for free.
    PanelMeatUI::Instance().UpdateMeat(400);
    ButtonUpgradeUI& power = *panel.ButtonPower;
    EXPECT_TRUE(active(power.PanelWatchAds));
    ASSERT_TRUE(press("ButtonPower"));
    t.frames(5);
    EXPECT_EQ(DinoModels::GetDinoOwner(6)->UpgradePowerIndex, 1);
    // The ad stands in for the price: the meat is neither spent nor topped up.
    EXPECT_EQ(meat(), 400);
}

// The menu's offers watched for the desktop's whole 12 s video: each still pays when it ends.
TEST_F(FrontEndFlowTest, TheMenusOffersPayAfterAWholeVideo) {
    installed();
    // In this mode an ad stays up until finishRewarded() is called, so the test decides how long
    // the video lasts.
    ads->rewardedOutcome = engine::ScriptedAdService::Outcome::Manual;
    // Presses an offer, lets the whole video pass and then reports it watched. The offer has to
    // remember what it was for during those 12 seconds. A failed ASSERT leaves only this lambda,
    // so the checks after each call still run.
    const auto underAWholeVideo = [&](const char* button) {
        ASSERT_TRUE(press(button)) << button;
        ASSERT_TRUE(ads->showingRewarded()) << button;
        t.seconds(12.0f);
        ads->finishRewarded(true);
        t.frames(3);
        t.seconds(2.0f);  // the next video loads
    };
    ASSERT_TRUE(press("ButtonBrontak"));
    browseTo(6);
    underAWholeVideo("WatchAds");
    EXPECT_TRUE(DinoModels::IsBuy(6)) << "the lab's unlock";
    PanelMeatUI::Instance().UpdateMeat(400);
    underAWholeVideo("ButtonPower");
    EXPECT_EQ(DinoModels::GetDinoOwner(6)->UpgradePowerIndex, 1) << "the lab's upgrade";
    ASSERT_TRUE(press("ButtonUpgradeClose"));
    ASSERT_TRUE(press("ButtonShop"));
    underAWholeVideo("FreeMeat");
    // 400 were given before the upgrade, the ad paid for that step, and the gift adds 5,000:
    // 5,400.
    EXPECT_EQ(meat(), 5400) << "the shop's free meat";
}

TEST_F(FrontEndFlowTest, ALevelMonsterOpensAtItsLevelAndTheMultiplayerAfterLevelTen) {
    struct Case {
        int maxLevel;
        bool unlockNow;
        bool multiplayerOpen;
    };
    // Monster 3 needs level 15, so 14 and 15 lie on either side of its limit. For the multiplayer,
    // 10 is still closed and 14 is open.
    for (const Case c : {Case{10, false, false}, Case{14, false, true}, Case{15, true, true}}) {
        SCOPED_TRACE(c.maxLevel);
        installed();
        // Set after the start and before the lab or the deploy popup is opened, since those are
        // what read it in this test.
        GameModels::GetGameData().MaxLevel = c.maxLevel;
        ASSERT_TRUE(press("ButtonBrontak"));
        browseTo(3);
        // Fetched again in each round, because installed() has loaded a new menu scene and the
        // previous panel is gone.
        PanelUpgradeUI& panel = PanelUpgradeUI::Instance();
        EXPECT_EQ(active(panel.ButtonUnlockNow), c.unlockNow);
        EXPECT_EQ(active(panel.LevelUnlock), !c.unlockNow);
        if (!c.unlockNow) {
            EXPECT_EQ(shown(panel.TxtLevelRequired), "解锁于等级 15");
        }
        if (c.unlockNow) {
            ASSERT_TRUE(press("ButtonUnlockNow"));
            EXPECT_TRUE(DinoModels::IsBuy(3)) << "free once the level is reached";
            EXPECT_EQ(meat(), 0);
        }
        // Monster 0 is owned in each case, so the deploy button is tried with the same monster
        // whether or not number 3 was just unlocked.
        browseTo(0);
        ASSERT_TRUE(press("ButtonDeploy"));
        ASSERT_TRUE(open<PopupDeployMode>());
        // The mask is the cover over the locked mode, so it is active exactly when the multiplayer
        // is closed.
        EXPECT_EQ(active(PopupDeployMode::Instance().MultiPlayerMask), !c.multiplayerOpen);
    }
}

TEST_F(FrontEndFlowTest, DeployWinAndTheUpgradeButtonComeBackToTheLabOnTheEquippedMonster) {
    installed();
    GameModels::GetGameData().MaxLevel = 4;
    // Buying also equips the monster, which is why the viewer opens on 8 once the menu is loaded
    // again.
    DinoModels::Buy(8);
    // The level and the purchase are stored before the scene is reloaded.
    VumSave::SaveVumConfig();
    t.engine.loadScene("MenuScene");
    t.frames(2);
    EXPECT_EQ(BrontakUI::Instance().IndexId(), 8);
    ASSERT_TRUE(press("ButtonDeploy"));
    ASSERT_TRUE(open<PopupDeployMode>());
    EXPECT_TRUE(active(PopupDeployMode::Instance().MultiPlayerMask)) << "level 4 is below the multiplayer";
    EXPECT_EQ(shown(PopupDeployMode::Instance().TxtMultiPlayerLock), "解锁于关卡 10");
    // The press is delivered although the mode is locked, so the scene name below is the real
    // check.
    ASSERT_TRUE(press("ButtonMultiPlayer"));
    EXPECT_EQ(t.scene().name(), "MenuScene") << "a locked multiplayer does nothing";
    ASSERT_TRUE(press("ButtonCampaign"));
    t.seconds(2.6f);
    ASSERT_EQ(t.scene().name(), "LoadingScene");
    // The campaign takes the highest level reached: MaxLevel was set to 4 above.
    EXPECT_EQ(GameSave::GetCurrentLevel(), 4);

    // The bot plays the level the deployment chose.
    MatchOptions options;
    options.Level = GameSave::GetCurrentLevel();
    options.Autoplay = true;
    // Keeps the engine going after the result, so the test can still press the buttons of the win
    // popup.
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    bool won = false;
    // At 60 frames a second this allows 400 seconds of play. A bot that never wins fails the check
    // below instead of hanging the test.
    for (int f = 0; f < 400 * 60 && !won; ++f) {
        t.frames(1);
        won = open<PopupWin>();
    }
    ASSERT_TRUE(won) << runner.Summary().Line();
    EXPECT_EQ(GameManager::Find()->Dino->Id, 8) << "the equipped monster went into the match";
    t.seconds(1.0f);
    ASSERT_TRUE(press("ButtonUpgrade"));
    t.frames(2);
    ASSERT_EQ(t.scene().name(), "MenuScene");
    // The lab's panel is already open, although ButtonBrontak was not pressed on this visit.
    EXPECT_TRUE(PanelUpgradeUI::Instance().IsPopupShow());
    EXPECT_EQ(BrontakUI::Instance().IndexId(), 8);
}

TEST_F(FrontEndFlowTest, QuestsCountTwoMatchesAndATierIsClaimedOnce) {
    installed();
    // No progress yet: every row shows its first target, an empty bar and the go button.
    ASSERT_TRUE(press("ButtonQuest"));
    // Each row is checked against its own quest's configuration, so the check does not depend on
    // the order of the rows.
    for (const auto& ref : PopupQuest::Instance().Slots()) {
        const QuestSlot& row = *ref;
        const QuestConfig& c = *QuestModels::GetQuestConfig(row.QuestId());
        EXPECT_EQ(shown(row.TxtProgress), "0/" + std::to_string(c.Values[0]));
        EXPECT_TRUE(active(row.ButtonGo));
        EXPECT_FALSE(active(row.ButtonClaim));
        // The bar is drawn by scaling it sideways: an x scale of 0 is an empty bar.
        EXPECT_FLOAT_EQ(row.ProgressBar->localScale().x, 0.0f);
    }
    EXPECT_EQ(PopupQuest::Instance().Slots().size(), 15u);
    EXPECT_FALSE(active(NotifyQuestUI::Instance().Notify));
    ASSERT_TRUE(press("ButtonQuestClose"));
    // The first target of quest 0 is 100. With 85 counted already, two wins of at least ten each
    // bring it to 105 or more, enough to complete the tier after the second match.
    QuestModels::UpdateQuestValue(0, 85);
    for (int match = 0; match < 2; ++match) {
        MatchOptions options;
        options.Level = 1;
        options.Autoplay = true;
        options.QuitAtEnd = false;
        // A new runner for each match; it is destroyed at the end of the round, before the next
        // one takes over the same engine.
        MatchRunner runner(t.engine, options);
        bool won = false;
        for (int f = 0; f < 300 * 60 && !won; ++f) {
            t.frames(1);
            won = open<PopupWin>();
        }
        ASSERT_TRUE(won) << runner.Summary().Line();
    }
    // Amount holds the running total, so the 85 put in by hand is taken off to get what the bot
    // ate.
    const int eaten = QuestModels::GetQuestOwner(0)->Amount - 85;
    EXPECT_GE(eaten, 20) << "two level-1 wins eat at least ten each";
    t.engine.loadScene("MenuScene");
    t.frames(2);
    EXPECT_TRUE(active(NotifyQuestUI::Instance().Notify));
    ASSERT_TRUE(press("ButtonQuest"));
    ASSERT_TRUE(open<PopupQuest>());
    // The rows get a few frames to be put in order before the top one is read.
    t.frames(3);
    // The claimable row is on top.
    QuestSlot* first = PopupQuest::Instance().Content->child(0)->gameObject().getComponent<QuestSlot>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->QuestId(), 0);
    // The count is not cut off at the target: with 22 eaten the row reads 107/100.
    EXPECT_EQ(shown(first->TxtProgress), std::to_string(85 + eaten) + "/100");
    const int before = meat();
    ASSERT_TRUE(press("ButtonClaim"));
    EXPECT_EQ(meat(), before + 200);
    EXPECT_TRUE(open<PopupReward>());
    EXPECT_EQ(shown(PopupReward::Instance().TxtValue), "+200");
    // The claim moves the quest on to its next tier, and the same row now shows the target of 200.
    EXPECT_EQ(QuestModels::GetQuestOwner(0)->Index, 1);
    EXPECT_EQ(shown(first->TxtTitle), "杀 200 玩家");
    // The total is still short of 200, so the claim button is no longer there to press. Should the
    // bot ever eat 115 or more in these two matches, the second tier would be complete too and
    // this check would fail.
    EXPECT_FALSE(press("ButtonClaim")) << "no second claim";
    EXPECT_EQ(meat(), before + 200);
    EXPECT_FALSE(active(NotifyQuestUI::Instance().Notify));
}

TEST_F(FrontEndFlowTest, TheLoginCalendarOverFiveDaysASkippedDayAndAClockSetBack) {
    // This already starts the program once on 24 December, the date from SetUp. The first row
    // below is therefore the second start of that day, and the count must still be 1.
    installed();
    struct Day {
        int y, m, d;
        int count;   // the day count after this start
        bool claim;  // claim the current day
        const char* what;
    };
    // A start on a later date adds one to the count, however long the gap: the 25th gives 2 and
    // the 27th gives 3. Going back to the 20th leaves it at 3, and the 28th then gives 4.
    const Day days[] = {
        {2026, 12, 24, 1, true, "the first start: day 1, its meat"},
        {2026, 12, 24, 1, false, "again the same day"},
        {2026, 12, 25, 2, true, "the next day: monster 2"},
        {2026, 12, 27, 3, true, "a day skipped still counts one"},
        {2026, 12, 20, 3, false, "a clock set back counts nothing"},
        {2026, 12, 28, 4, true, "monster 9"},
        {2026, 12, 29, 5, true, "monster 13"},
    };
    // Claims made so far. The menu's mark is expected only while this is below the day count; in
    // both rows without a claim the two are equal (1 and 1, then 3 and 3), so the mark must be
    // off.
    int claimed = 0;
    for (const Day& d : days) {
        SCOPED_TRACE(d.what);
        // The clock moves before the start, because it is the start that counts the day.
        TimerUtils::SetLocalNow(d.y, d.m, d.d, 9);
        boot();
        ASSERT_EQ(LoginRewardModels::GetData().Day, d.count);
        if (!d.claim) {
            EXPECT_EQ(active(NotifyLoginUI::Instance().Notify), claimed < d.count);
            continue;
        }
        EXPECT_TRUE(active(NotifyLoginUI::Instance().Notify));
        ASSERT_TRUE(press("ButtonLogin"));
        ASSERT_TRUE(open<PopupLoginReward>());
        const int before = meat();
        ASSERT_TRUE(press("ButtonClaim"));
        ++claimed;
        // The reward is looked up by the day count, so the table above need not repeat what each
        // day pays.
        const LoginRewardConfig& c = *LoginRewardModels::GetLoginRewardConfig(d.count);
        if (c.RewardType == GameEnum::RewardType::Meat) {
            EXPECT_EQ(meat(), before + 1000);
        } else {
            EXPECT_TRUE(DinoModels::IsBuy(c.Value));
            EXPECT_EQ(DinoModels::GetData().DinoEquipId, c.Value);
            EXPECT_EQ(BrontakUI::Instance().IndexId(), c.Value) << "the lab shows the monster won";
        }
        EXPECT_TRUE(open<PopupReward>());
        EXPECT_FALSE(open<PopupLoginReward>()) << "a claim closes the calendar";
        EXPECT_FALSE(active(NotifyLoginUI::Instance().Notify));
    }
    // Each claimed day is kept once and in order, with nothing added by the two starts that
    // claimed nothing.
    EXPECT_EQ(*LoginRewardModels::GetData().DayOwners, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    TimerUtils::SetLocalNow(2026, 12, 30, 9);
    boot();
    EXPECT_EQ(t.scene().find("ButtonLogin"), nullptr) << "past day 5 the calendar leaves the menu";
}

TEST_F(FrontEndFlowTest, TheFreeMeatIsPaidOncePerDay) {
    // A start of the menu at this hour of a December day, the shop opened and its gift tapped.
    const auto visitShop = [&](int day, int hour) {
        // Set before boot(), so the menu and the shop are built on the new date. The restart also
        // drops the data in memory, so a refusal on the second visit rests on the stored date.
        TimerUtils::SetLocalNow(2026, 12, day, hour);
        boot();
        ASSERT_TRUE(press("ButtonShop"));
        ASSERT_TRUE(open<PopupShop>());
        ASSERT_TRUE(press("FreeMeat"));
        t.frames(5);
    };
    installed();
    visitShop(24, 10);
    EXPECT_EQ(meat(), 5000);
    EXPECT_EQ(shown(PanelMeatUI::Instance().TxtMeat), "5000");
    EXPECT_TRUE(open<PopupReward>());
    EXPECT_EQ(shown(PopupReward::Instance().TxtValue), "+5000");
    ASSERT_TRUE(press("ButtonRewardOk"));
    // The masked gift still takes the press; only the unchanged amount shows that it paid nothing.
    ASSERT_TRUE(press("FreeMeat"));
    t.frames(5);
    EXPECT_EQ(meat(), 5000) << "masked for the rest of the day";
    visitShop(24, 23);
    EXPECT_EQ(meat(), 5000) << "reopened the same day";
    // Eight in the morning is only 22 hours after the first gift, and it pays again: what counts
    // is the calendar day, not a full 24 hours.
    visitShop(25, 8);
    EXPECT_EQ(meat(), 10000) << "the next day";
}

TEST_F(FrontEndFlowTest, EverySettingsRowIsKeptAcrossARestart) {
    installed();
    ASSERT_TRUE(press("ButtonSetting"));
    ASSERT_TRUE(open<PopupSettings>());
    PopupSettings& settings = PopupSettings::Instance();
    EXPECT_EQ(shown(settings.Blood->TxtBlood), "BLOOD : OFF");
    EXPECT_EQ(shown(settings.FpsSlot->TxtFps), "FPS : 60");
    // One press flips each row, so each one ends on the opposite of what it started with, and a
    // value that merely fell back to its default would be noticed after the restart.
    for (const char* row : {"Sound", "Music", "Vibration", "Blood", "Fps"}) ASSERT_TRUE(press(row)) << row;
    ASSERT_TRUE(engine::ui::typeInto(t.scene(), "Field", "Rex"));
    t.frames(1);

    boot();
    ASSERT_TRUE(press("ButtonSetting"));
    // The earlier reference belonged to the scene that boot() replaced, so the popup is fetched
    // again.
    PopupSettings& again = PopupSettings::Instance();
    Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsVibrationOn());
    EXPECT_TRUE(SettingSave::IsBloodOn());
    EXPECT_EQ(GameSave::GetFps(), 30);
    // The name is optional in the saved data; a missing one reads as empty and fails the
    // comparison.
    EXPECT_EQ(GameModels::GetGameData().UserName.value_or(""), "Rex");
    EXPECT_EQ(shown(again.Blood->TxtBlood), "BLOOD : ON");
    EXPECT_EQ(shown(again.FpsSlot->TxtFps), "FPS : 30");
    EXPECT_EQ(again.Username->Input->text(), "Rex");
    EXPECT_EQ(again.Sound->Icon->color, SettingToggleSlot::OffColor);
}

// The language row switches every screen at once, the open settings and the menu under them, and
// the choice is kept for the next start.
TEST_F(FrontEndFlowTest, TheLanguageRowSwitchesTheOpenScreensAndIsKept) {
    GameLanguage::SetStringsDir(CHOMP_CONTENT_DIR "/Strings");
    installed();
    // Nothing is stored yet, which the next step needs: a stored choice would win over the
    // system's locale.
    ASSERT_EQ(engine::Prefs::getString(GameLanguage::PrefKey), "");
    // The first argument is the language from the command line, here none; the second lists the
    // system's locales in order of preference. The region is ignored for the match, so zh_TW finds
    // the zh table.
    GameLanguage::Start("", {"zh_TW", "en"});
    EXPECT_EQ(engine::Strings::language(), "zh") << "the first start follows the system's locale";
    // The order of precedence is the command line, then the stored choice, then the system's
    // locale. The step with en_US further down covers the middle of it.
    GameLanguage::Start("default", {"zh_TW"});
    EXPECT_EQ(engine::Strings::language(), "default") << "the command line outranks everything";
    // Finds a label by its key and not by its text, since the text is what changes. Hidden labels
    // are searched too, and the first one with the key is taken.
    const auto keyed = [this](const std::string& key) {
        for (engine::ui::Text* label : t.scene().findObjectsOfType<engine::ui::Text>(true))
            if (label->key() == key) return label->text();
        return std::string("(none)");
    };
    ASSERT_TRUE(press("ButtonSetting"));
    PopupSettings& settings = PopupSettings::Instance();
    EXPECT_EQ(shown(settings.LanguageSlot->TxtLanguage), "LANGUAGE\nDEFAULT");
    EXPECT_EQ(keyed("common.deploy"), "DEPLOY");
    // Each press moves on by one language and wraps: default, en, zh, then default again.
    ASSERT_TRUE(press("Language"));
    EXPECT_EQ(shown(settings.LanguageSlot->TxtLanguage), "LANGUAGE\nENGLISH");
    EXPECT_EQ(keyed("settings.title"), "SETTINGS");
    ASSERT_TRUE(press("Language"));
    EXPECT_EQ(shown(settings.LanguageSlot->TxtLanguage), "语言\n中文");
    EXPECT_EQ(keyed("settings.title"), "设置");
    EXPECT_EQ(shown(settings.Blood->TxtBlood), "血腥 : 关");
    EXPECT_EQ(shown(settings.FpsSlot->TxtFps), "帧率 : 60");
    EXPECT_EQ(keyed("common.deploy"), "出发") << "the menu under the settings follows too";
    EXPECT_EQ(engine::Prefs::getString(GameLanguage::PrefKey), "zh");

    // A start with an English system after zh was stored: the locale must not replace the player's
    // choice.
    GameLanguage::Start("", {"en_US"});
    EXPECT_EQ(engine::Strings::language(), "zh") << "a stored choice outranks the system's locale";
    ASSERT_TRUE(press("Language"));
    EXPECT_EQ(keyed("settings.title"), "SETTINGS") << "back to the default table";
    EXPECT_EQ(engine::Strings::language(), "default");
}

// SHARE and RATE always answer on screen: with the shipped content (no store address) SHARE shares
// the text without a link and RATE says there is no store page; with an address both reach the
// platform; a platform that fails says so.
TEST_F(FrontEndFlowTest, ShareAndRateAnswerOnScreen) {
    installed();
    ASSERT_TRUE(press("ButtonSetting"));
    ASSERT_TRUE(open<PopupSettings>());
    PopupSettings& settings = PopupSettings::Instance();
    // The note under the two buttons as the player sees it. A hidden note gives a fixed word, so a
    // text left over from an earlier press is not mistaken for a new answer.
    const auto note = [&] {
        return active(engine::Ref<engine::GameObject>(&settings.TxtShared->gameObject()))
                   ? settings.TxtShared->text()
                   : std::string("(hidden)");
    };
    EXPECT_EQ(note(), "(hidden)");
    struct Case {
        std::string url;
        bool fail;
        const char* shareNote;
        const char* rateNote;
        bool opens;
    };
    // Without an address SHARE still shares and RATE opens nothing. With one, RATE opens the page
    // and needs no note. When the platform fails, the attempt is still recorded in the service,
    // and each button shows its own failure note.
    const Case cases[] = {
        {"", false, PopupSettings::SharedNote, PopupSettings::NoStoreNote, false},
        {"https://example.org/chompcity", false, PopupSettings::SharedNote, "(hidden)", true},
        {"https://example.org/chompcity", true, PopupSettings::ShareFailedNote, PopupSettings::RateFailedNote,
         true},
    };
    for (const Case& c : cases) {
        // Overwrites the address on the popup that is already open, so both buttons must read it
        // at the moment of the press.
        settings.StoreUrl = c.url;
        share->fail = c.fail;
        // The records are emptied for each case, so the counts below belong to this case alone.
        share->shared.clear();
        share->opened.clear();
        ASSERT_TRUE(press("ButtonShare"));
        // An ASSERT and not an EXPECT, because the lines below read the first entry.
        ASSERT_EQ(share->shared.size(), 1u) << c.url;
        EXPECT_EQ(share->shared[0].subject, "Brontak - Gromble");
        EXPECT_EQ(share->shared[0].text, "Download and share game with your friends.");
        EXPECT_EQ(share->shared[0].url, c.url) << "no link without a store address";
        EXPECT_EQ(note(), engine::Strings::text(c.shareNote)) << c.url << c.fail;
        // The share note must be gone before RATE is pressed, or it could be taken for RATE's
        // answer in the case that expects none.
        t.seconds(3.1f);
        EXPECT_EQ(note(), "(hidden)") << "the note goes after a few seconds";
        ASSERT_TRUE(press("ButtonRate"));
        EXPECT_EQ(share->opened.size(), c.opens ? 1u : 0u) << c.url;
        // The expected text goes through the string table even where it is the word for a hidden
        // note; this needs Strings::text to hand back unchanged a text it has no entry for.
        EXPECT_EQ(note(), engine::Strings::text(c.rateNote)) << c.url << c.fail;
        t.seconds(3.1f);
    }
}

TEST_F(FrontEndFlowTest, TheCheatPanelOffersItsButtonsInTheMenuAndInAMatch) {
    installed();
    typeKey(engine::Key::H);
    ASSERT_TRUE(open<PopupHack>()) << "H opens the panel";
    // The open panel stops game time, yet frames still run, so its buttons can be pressed.
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    PopupHack& menu = PopupHack::Instance();
    EXPECT_TRUE(active(menu.PanelPlay));
    EXPECT_TRUE(active(menu.BtnTangThit));
    EXPECT_TRUE(active(menu.BtnTangUnlockAll));
    for (const auto& b : {menu.BtnAnUi, menu.BtnTangLevel, menu.BtnTangSucManh, menu.BtnShadow})
        EXPECT_FALSE(active(b));
    ASSERT_TRUE(press("BtnTangThit"));
    EXPECT_EQ(t.scene().name(), "MenuScene");
    EXPECT_EQ(meat(), PopupHack::MeatGift);
    // In the menu a gift closes the panel, and time runs again. The panel is therefore opened anew
    // before each of the next steps.
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);

    PopupHack::Instance().Show();
    ASSERT_TRUE(press("BtnTangUnlockAll"));
    EXPECT_TRUE(DinoModels::IsUnlockAll());
    // Unlocking everything also equips the last monster, number 18.
    EXPECT_EQ(DinoModels::GetData().DinoEquipId, 18);

    PopupHack::Instance().Show();
    // There is no level 99, so the play button must refuse it and leave the panel open for another
    // try.
    ASSERT_TRUE(engine::ui::typeInto(t.scene(), "Input", "99"));
    ASSERT_TRUE(press("ButtonHackPlay"));
    EXPECT_EQ(t.scene().name(), "MenuScene") << "no such level: the panel stays";
    EXPECT_TRUE(open<PopupHack>());
    ASSERT_TRUE(PopupHack::Instance().Input);
    PopupHack::Instance().Input->setText("12");
    ASSERT_TRUE(press("ButtonHackPlay"));
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "LoadingScene");
    // Jumping to a level also counts as having reached it, so both the highest and the current
    // level become 12.
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, 12);
    EXPECT_EQ(GameSave::GetCurrentLevel(), 12);

    // In a match: the HUD, level, power and shadow tools only.
    MatchOptions options;
    options.Level = 12;
    // Autoplay is left out here: the test itself presses the buttons, and no bot takes part.
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.frames(2);
    // The mission popup opens the match and is closed first, so that it does not stand in the way
    // of the cheat panel.
    ASSERT_TRUE(press("ButtonPlay")) << "the mission read";
    typeKey(engine::Key::H);
    ASSERT_TRUE(open<PopupHack>());
    PopupHack& match = PopupHack::Instance();
    for (const auto& b : {match.PanelPlay, match.BtnTangThit, match.BtnTangUnlockAll})
        EXPECT_FALSE(active(b));
    ASSERT_NE(GameManager::Find(), nullptr);
    ASSERT_TRUE(GameManager::Find()->Dino);
    DinoController& dino = *GameManager::Find()->Dino;
    const int level = dino.DinoProfile->CurrentLevel;
    ASSERT_TRUE(press("BtnTangLevel"));
    EXPECT_EQ(dino.DinoProfile->CurrentLevel, level + 1);
    // The pause button stands for the whole HUD here. The tool hides by changing the scale and not
    // by switching objects off, so the scale is what is checked, and a second press must bring
    // back 1.
    engine::GameObject* pause = t.scene().find("ButtonPause");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(press("BtnAnUi"));
    EXPECT_FLOAT_EQ(pause->transform().localScale().x, PopupHack::HiddenHudScale);
    ASSERT_TRUE(press("BtnAnUi"));
    EXPECT_FLOAT_EQ(pause->transform().localScale().x, 1.0f);
    engine::GameObject* sunObject = t.scene().find("Directional Light");
    ASSERT_NE(sunObject, nullptr);
    engine::Light* sun = sunObject->getComponent<engine::Light>();
    ASSERT_NE(sun, nullptr);
    // Only a change is asked for, so the check holds whichever shadow setting the scene starts
    // with.
    const engine::LightShadows before = sun->shadows;
    ASSERT_TRUE(press("BtnShadow"));
    EXPECT_NE(sun->shadows, before);
    ASSERT_TRUE(press("BtnTangSucManh"));
    // Unlike the gifts in the menu, the tools in a match leave the panel open and time stopped, so
    // several can be used in a row until the close button is pressed.
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f) << "the tools keep the game still";
    ASSERT_TRUE(press("ButtonHackClose"));
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
}

TEST_F(FrontEndFlowTest, TheFirstPlayHandDimsTheMenuAndLiftsTheDeployButtonOverIt) {
    // Started without the stored mark of installed(), so the menu treats the player as new.
    boot();
    t.seconds(1.2f);  // the menu's fade-in cover has gone
    engine::GameObject* dim = t.scene().find("Dim");
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->activeInHierarchy()) << "a brand-new player sees the overlay";
    ASSERT_TRUE(TutorialMenuUI::Instance().ButtonDeploy);
    engine::GameObject& deploy = *TutorialMenuUI::Instance().ButtonDeploy;
    // The deploy button gets a canvas of its own with its own sorting order; without the override
    // it would be sorted with the menu and lie under the dim.
    const engine::ui::Canvas* layer = deploy.getComponent<engine::ui::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->overrideSorting);
    EXPECT_EQ(layer->sortOrder, TutorialMenuUI::DeployLayerOrder);
    // A touch on the deploy button goes to the hand's play; a touch elsewhere meets the overlay.
    engine::ui::UiSystem& ui = engine::ui::UiSystem::of(t.scene());
    // The centre of the button in screen pixels, used both to ask what lies there and for the real
    // touch below.
    const glm::vec2 onDeploy = ui.screenRect(deploy).center();
    const engine::GameObject* hit = ui.raycast(onDeploy);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "ButtonHandPlay");
    const engine::GameObject* settings = t.scene().find("ButtonSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ui.raycast(ui.screenRect(*settings).center()), dim)
        << "the rest of the menu waits under the dim";
    // A real touch and not press(): which object gets it depends on what lies on top, and that is
    // the point of the lifted layer.
    touch(onDeploy);
    EXPECT_EQ(GameSave::GetCurrentLevel(), 1);
    EXPECT_TRUE(TutorialMenuUI::IsTutorialHandPlay());
    t.seconds(2.6f);
    EXPECT_EQ(t.scene().name(), "LoadingScene") << "the first play skips the mode popup";
    t.engine.loadScene("MenuScene");
    t.frames(2);
    EXPECT_FALSE(active(TutorialMenuUI::Instance().HandTutorialPlay)) << "the hand is used up";
    // With the hand gone the extra canvas is removed as well, so the deploy button is sorted with
    // the rest of the menu again.
    EXPECT_EQ(TutorialMenuUI::Instance().ButtonDeploy->getComponent<engine::ui::Canvas>(), nullptr);
}

// The touch hint opens every match and takes no press: the first drag closes it and steers at once,
// and a key or a gamepad closes it too. In a new player's first match the first release brings the
// note that the monster runs on; once a level is won it does not come.
TEST_F(FrontEndFlowTest, TheTouchHintGoesAtTheFirstSteeringAndTheFirstMatchExplainsTheRunOn) {
    installed();
    ASSERT_TRUE(press("ButtonDeploy"));
    ASSERT_TRUE(press("ButtonCampaign"));
    // The first 2.6 seconds lead to the loading scene and the other 4.4 through it into the match.
    t.seconds(2.6f + 4.4f);
    ASSERT_EQ(t.scene().name(), "GameScene");
    // Looked up at each call, because the scene is loaded again several times below and a kept
    // pointer would be left behind.
    const auto hintShown = [] { return TouchTutorialUI::Find() && TouchTutorialUI::Find()->IsShown(); };
    // The same tooltip can carry other messages, so its text is compared with the run-on note and
    // not just its visibility.
    const auto noteShown = [] {
        const TooltipMessageUI* note = TooltipMessageUI::Find();
        return note && note->Panel && note->Panel->activeSelf() && note->TxtMessage &&
               note->TxtMessage->text() == engine::Strings::text(TouchTutorialUI::Find()->RunOnKey);
    };
    EXPECT_TRUE(hintShown());
    // The mission comes first, over the hint; its button does not close the hint.
    ASSERT_TRUE(press("ButtonPlay"));
    t.frames(2);
    EXPECT_TRUE(hintShown());
    engine::ui::UiSystem& ui = engine::ui::UiSystem::of(t.scene());
    const glm::vec2 anywhere(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.7f);
    EXPECT_EQ(ui.raycast(anywhere), nullptr) << "the hint leaves the press to the joystick";

    DinoController& dino = *GameManager::Instance().Dino;
    const glm::vec3 from = dino.transform().position();
    engine::Input& in = engine::Input::of(t.engine);
    // The press and the move are sent in separate frames: the finger first lands, which sets where
    // the drag starts, and then moves 150 pixels to the right.
    in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Down, 1, anywhere));
    t.frames(1);
    in.queueEvent(
        engine::synthetic::finger(engine::synthetic::FingerPhase::Move, 1, anywhere + glm::vec2(150, 0)));
    t.frames(1);
    EXPECT_FALSE(hintShown()) << "the first drag closes the hint";
    t.seconds(1.0f);
    EXPECT_GT(dino.transform().position().x - from.x, 1.0f) << "and steers the monster to the right";
    EXPECT_FALSE(noteShown());
    // Lifted where the drag ended, so the release itself adds no further movement.
    in.queueEvent(
        engine::synthetic::finger(engine::synthetic::FingerPhase::Up, 1, anywhere + glm::vec2(150, 0)));
    t.frames(2);
    EXPECT_TRUE(noteShown()) << "a new player is told at the first release";

    struct Case {
        const char* input;
        int maxLevel;
    };
    // Key and gamepad are tried as a player who has won nothing, the drag as one whose highest
    // level is 2, that is, after a win. The last case checks both that the hint closes and that
    // the note stays away.
    for (const Case c : {Case{"key", 1}, Case{"gamepad", 1}, Case{"drag", 2}}) {
        GameModels::GetGameData().MaxLevel = c.maxLevel;
        // The match is loaded directly, without the menu, so that each input meets a fresh hint.
        t.engine.loadScene("GameScene");
        t.frames(2);
        ASSERT_TRUE(press("ButtonPlay"));
        EXPECT_TRUE(hintShown()) << "every match shows it";
        // The inputs are C strings; turning one into a std::string compares the letters and not
        // the addresses.
        if (std::string(c.input) == "key") {
            typeKey(engine::Key::Space);
        } else if (std::string(c.input) == "gamepad") {
            in.queueEvent(engine::synthetic::controllerButton(3, SDL_CONTROLLER_BUTTON_A, true));
            t.frames(1);
            in.queueEvent(engine::synthetic::controllerButton(3, SDL_CONTROLLER_BUTTON_A, false));
            t.frames(1);
        } else {
            in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Down, 2, anywhere));
            t.frames(1);
            // This drag goes along the other axis, so the hint must close for any direction and
            // not just for a move to the side.
            in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Move, 2,
                                                    anywhere + glm::vec2(0, 150)));
            t.frames(2);
            in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Up, 2,
                                                    anywhere + glm::vec2(0, 150)));
            t.frames(2);
            EXPECT_FALSE(noteShown()) << "a player who has won a level is not told again";
        }
        EXPECT_FALSE(hintShown()) << c.input;
    }
}

TEST_F(FrontEndFlowTest, TheRewardPopupShowsTheWonMonstersDisplayModelAndTheMeatAlone) {
    installed();
    PopupReward& reward = PopupReward::Instance();
    // One model each for monsters 1 to 18; number 0 has none. The model of monster n is therefore
    // at index n - 1, so number 9 is at index 8.
    ASSERT_EQ(reward.DinoList.size(), 18u);
    reward.Show(GameEnum::RewardType::Dino, 9);
    t.frames(2);
    engine::GameObject* model = t.scene().find("PopupReward/Panel/Model");
    ASSERT_NE(model, nullptr);
    engine::ui::ModelView* view = model->getComponent<engine::ui::ModelView>();
    ASSERT_NE(view, nullptr);
    const engine::ui::Rect rect{{-300, -260}, {300, 260}};
    // Draws the view into a list that is thrown away and gives the number of triangles, which
    // tells a model that is really drawn from one that is merely active.
    const auto drawn = [&] {
        engine::ui::UiDrawList list;
        engine::ui::DrawContext ctx{list, 1.0f, 0.0};
        view->draw(ctx, rect);
        return view->triangleCount();
    };
    for (size_t k = 0; k < reward.DinoList.size(); ++k) EXPECT_EQ(active(reward.DinoList[k]), k == 8) << k;
    EXPECT_EQ(reward.DinoList[8]->name(), "Dino_9");
    EXPECT_FALSE(active(reward.MeatIcon));
    EXPECT_FALSE(reward.TxtValue->gameObject().activeSelf());
    EXPECT_GT(drawn(), 50u) << "the display model of monster 9 is drawn in the panel";
    // The models stand out of the menu camera's sight: the city view never shows them.
    const engine::Camera* camera = engine::Camera::main(t.scene());
    ASSERT_NE(camera, nullptr);
    // The position is tested against the main camera's view, so moving the models nearer to the
    // city would be noticed here.
    EXPECT_FALSE(camera->isVisible(reward.DinoList[8]->transform().position()));
    ASSERT_TRUE(press("ButtonRewardOk"));
    // The same popup is used again after a monster, so whatever the first reward switched on must
    // be switched off.
    reward.Show(GameEnum::RewardType::Meat, 5000);
    t.frames(2);
    for (const auto& dino : reward.DinoList) EXPECT_FALSE(active(dino));
    EXPECT_EQ(drawn(), 0u) << "a meat reward shows no monster";
    EXPECT_TRUE(active(reward.MeatIcon));
    EXPECT_EQ(shown(reward.TxtValue), "+5000");
}

TEST_F(FrontEndFlowTest, BuyingAndUpgradingShakeTheLabCameraWhichSettlesBack) {
    installed();
    engine::GameObject* camera = t.scene().find("Main Camera");
    ASSERT_NE(camera, nullptr);
    // Taken before anything shakes the camera; both the widest swing and the return are measured
    // from here.
    const glm::vec3 rest = camera->transform().localPosition();
    ASSERT_TRUE(press("ButtonBrontak"));
    browseTo(5);
    // The monster costs 15,000, so 1,000 are left, enough for the first power step of 500 at the
    // end of the test.
    PanelMeatUI::Instance().UpdateMeat(16000);
    ASSERT_TRUE(press("Meat"));
    ASSERT_TRUE(DinoModels::IsBuy(5));
    const engine::fx::CameraShaker* shaker = camera->getComponent<engine::fx::CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(shaker->shakeCount(), 1u);
    float widest = 0.0f;
    // The largest distance over 24 frames, 0.4 seconds, is kept, because in a single frame the
    // camera may happen to pass close to its rest position.
    for (int f = 0; f < 24; ++f) {
        t.frames(1);
        widest = std::max(widest, glm::length(camera->transform().localPosition() - rest));
    }
    EXPECT_GT(widest, 0.01f) << "the camera shook";
    t.seconds(0.5f);
    EXPECT_EQ(shaker->shakeCount(), 0u);
    EXPECT_LT(glm::length(camera->transform().localPosition() - rest), 1e-4f) << "and came back to rest";
    // Pressed only after the first shake has ended, so the count of 1 below can come from this
    // upgrade alone.
    ASSERT_TRUE(press("ButtonPower"));
    EXPECT_EQ(shaker->shakeCount(), 1u) << "an upgrade shakes the same way";
}

TEST_F(FrontEndFlowTest, EveryButtonOfTheMenuClicksWhenPressed) {
    installed();
    // Every button of the menu scene, shown or not, carries the click.
    int buttons = 0;
    // Walks down from each root object and includes the hidden ones, since most popups are closed
    // at this moment.
    for (engine::GameObject* root : t.scene().roots())
        for (engine::ui::Button* b : root->getComponentsInChildren<engine::ui::Button>(true)) {
            ++buttons;
            EXPECT_NE(b->gameObject().getComponent<ButtonSound>(), nullptr) << b->gameObject().name();
        }
    // Guards the loop above: with no buttons found it would pass without having checked anything.
    EXPECT_GT(buttons, 40);
    const engine::Audio& audio = engine::Audio::of(t.engine);
    // The order matters: each popup is opened before its close button is pressed, and the next and
    // previous buttons come while the lab is open.
    for (const char* name :
         {"ButtonSetting", "ButtonSettingsClose", "ButtonQuest", "ButtonQuestClose", "ButtonLogin",
          "ButtonLoginClose", "ButtonShop", "ButtonShopClose", "ButtonBrontak", "ButtonNext", "ButtonPrev",
          "ButtonUpgradeClose", "ButtonDeploy", "ButtonDeployClose"}) {
        const int before = audio.count("sfx_click");
        ASSERT_TRUE(press(name)) << name;
        // Exactly one more: a button that plays the click twice fails as well as a silent one.
        EXPECT_EQ(audio.count("sfx_click"), before + 1) << name;
    }
}

TEST_F(FrontEndFlowTest, ACampaignDeployStartsTheHighestLevelWithAnInterstitialOnlyAfterTheFirstMatch) {
    struct Case {
        int maxLevel;
        bool firstMatchOfTheRun;
        bool interstitial;
        int level;
    };
    // Level 1 shows no ad even in a later match, and level 4 shows one only when it is not the
    // first match of the run. Level 70 checks that a high level is started as it is.
    for (const Case c : {Case{1, false, false, 1}, Case{4, true, false, 4}, Case{4, false, true, 4},
                         Case{70, false, true, 70}}) {
        SCOPED_TRACE(testing::Message() << c.maxLevel << (c.firstMatchOfTheRun ? " first" : " later"));
        installed();
        GameModels::GetGameData().MaxLevel = c.maxLevel;
        // Static and set after the start, so the value is this case's own and not one left by the
        // previous case.
        VumGame::VumExecute::IsOpenGame = c.firstMatchOfTheRun;
        AdsCapping::IsCanShowInter = true;  // no other ad showed a moment ago
        t.frames(30);                       // the interstitial has loaded
        // Calls made while the ads were loading are dropped; what remains comes from the two
        // presses below.
        ads->calls.clear();
        ASSERT_TRUE(press("ButtonDeploy"));
        ASSERT_TRUE(press("ButtonCampaign"));
        // Only the start of each recorded call is compared, so anything that follows the name does
        // not matter. The variable hides the fixture's shown() for the rest of the loop.
        const bool shown = std::ranges::any_of(
            ads->calls, [](const std::string& call) { return call.starts_with("showInterstitial"); });
        EXPECT_EQ(shown, c.interstitial);
        EXPECT_EQ(GameSave::GetCurrentLevel(), c.level);
        EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::Campaign);
        // The next scene waits while an ad is up, so it is closed before the time to the loading
        // scene is counted.
        if (ads->showingInterstitial()) ads->closeInterstitial();
        t.seconds(2.6f);
        EXPECT_EQ(t.scene().name(), "LoadingScene");
    }
    // Static as well: left at a known value for the tests that follow in the same process.
    VumGame::VumExecute::IsOpenGame = false;
}

}  // namespace
