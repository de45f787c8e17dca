/*
 * Checks how a DinoProfile grows, levels up, resolves its owner and stats, and decides that its
 * run has ended, then checks DinoCallback alone. The growth tests subscribe lambdas that write to
 * a local log, feed meals in, and compare the log as well as the final numbers, so the order of
 * events counts too. Subscribing after the fixture's profile() returns keeps the level event
 * raised by SetUserInfo out of those logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonsterFixture.h"
#include "core/DinoCallback.h"
#include "data/DinoModels.h"
#include "engine/core/Engine.h"
#include "monsters/DinoProfile.h"

namespace {

using ProfileTest = MonsterFixture;

TEST_F(ProfileTest, GrowthDropsTheSurplusAndGainsOneLevelPerMeal) {
    DinoProfile& p = profile(0, 0, 10);
    std::vector<std::string> events;
    p.OnTotalEnemyCallback.Add([&](int total, int toNext, const LevelDinoConfig& c) {
        events.push_back("total " + std::to_string(total) + " " + std::to_string(toNext) + "/" +
                         std::to_string(c.EnemyToNextLevel));
    });
    p.OnKillEnemyCallback.Add([&](bool mine, int count) {
        events.push_back(std::string("kill ") + (mine ? "mine " : "rival ") + std::to_string(count));
    });
    p.OnLevelCallback.Add([&](int level) { events.push_back("level " + std::to_string(level)); });

    p.UpdateTotalEnemy(4);
    p.UpdateTotalEnemy(4);
    EXPECT_EQ(p.CurrentLevel, 1);
    // Progress reaches 4 + 4 + 4 = 12 against a step of 10, which completes the level with 2 left
    // over.
    p.UpdateTotalEnemy(4);
    EXPECT_EQ(p.CurrentLevel, 2);
    EXPECT_EQ(p.EnemyToNextLevelProgress(), 0);  // not 2: the surplus is dropped
    // The total is separate from the progress and is never cut back by a level: 12 here, then 12 +
    // 25 = 37 after the big meal.
    EXPECT_EQ(p.TotalEnemy, 12);
    // The count events come before the level event within one meal.
    const std::vector<std::string> lastMeal(events.end() - 3, events.end());
    // The count event is raised before the progress is reset, so it reports 12 of 10. Listeners
    // must therefore accept a progress above the step.
    EXPECT_EQ(lastMeal, (std::vector<std::string>{"total 12 12/10", "kill mine 4", "level 2"}));

    p.UpdateTotalEnemy(25);  // a big meal still gives one level only
    EXPECT_EQ(p.CurrentLevel, 3);
    EXPECT_EQ(p.EnemyToNextLevelProgress(), 0);
    EXPECT_EQ(p.TotalEnemy, 37);
}

TEST_F(ProfileTest, AnEmptyMealStillRaisesBothCountEvents) {
    DinoProfile& p = profile(2, 0, 10);
    int totals = 0;
    std::vector<std::pair<bool, int>> kills;
    p.OnTotalEnemyCallback.Add([&](int, int, const LevelDinoConfig&) { ++totals; });
    p.OnKillEnemyCallback.Add([&](bool mine, int count) { kills.emplace_back(mine, count); });
    p.UpdateTotalEnemy(0);
    EXPECT_EQ(totals, 1);
    // User 2 is a rival, hence false, and the zero count is passed on instead of being filtered
    // out.
    EXPECT_EQ(kills, (std::vector<std::pair<bool, int>>{{false, 0}}));
    EXPECT_EQ(p.CurrentLevel, 1);
}

TEST_F(ProfileTest, NextLevelJumpsSeveralLevelsAndKeepsTheProgress) {
    DinoProfile& p = profile(0, 0, 10);
    p.UpdateTotalEnemy(7);
    std::vector<int> levels;
    p.OnLevelCallback.Add([&](int level) { levels.push_back(level); });
    // The argument is a number of levels to add, not a target: 1 + 3 = 4. Listeners hear one event
    // with the final level, and the 7 already eaten stay, unlike after a level completed by a
    // meal.
    p.NextLevel(3);
    EXPECT_EQ(p.CurrentLevel, 4);
    EXPECT_EQ(levels, std::vector<int>{4});
    EXPECT_EQ(p.EnemyToNextLevelProgress(), 7);
}

TEST_F(ProfileTest, SetUserInfoStartsAtLevelOneAndMarksOnlyUserZeroAsMine) {
    engine::GameObject& o = scene().createObject("Rival");
    DinoProfile& p = o.addComponent<DinoProfile>();
    // A level other than 1 beforehand shows that SetUserInfo really resets it.
    p.CurrentLevel = 5;
    std::vector<int> levels;
    p.OnLevelCallback.Add([&](int level) { levels.push_back(level); });
    p.SetUserInfo(user(3, "敌人"), config(3, 20), 4);
    EXPECT_EQ(levels, std::vector<int>{1});
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_FALSE(p.IsMine);
    // A rival has no owner record, so code shared with rivals must test DinoOwner before reading
    // it.
    EXPECT_FALSE(p.DinoOwner.has_value());
    ASSERT_NE(p.DinoConfig, nullptr);
    EXPECT_EQ(p.DinoConfig->Id, 4);
    EXPECT_EQ(p.UserInfo.UserName, "敌人");
    EXPECT_EQ(p.LevelDinoConfig.EnemyToNextLevel, 20);

    DinoProfile& mine = profile(0, 0);
    EXPECT_TRUE(mine.IsMine);
    ASSERT_TRUE(mine.DinoOwner.has_value());  // monster 0 is owned from the first run
    EXPECT_EQ(DinoProfile::Mine(), &mine);
}

TEST_F(ProfileTest, RivalsUseTheirOwnTrackAtThePlayersUpgradeStep) {
    DinoProfile& player = profile(0, 0);
    DinoProfile& rival = profile(1, 5);
    EXPECT_FLOAT_EQ(player.GetPower(), 100.0f);
    // The rival has no upgrades of its own: it takes the step index from the player and looks it
    // up in the track of its own dino id.
    EXPECT_FLOAT_EQ(rival.GetPower(), 230.0f);  // id 5's step 0, whatever the player plays
    EXPECT_FLOAT_EQ(rival.GetSpeed(), DinoModels::GetDinoConfig(5)->Speeds[0].Value);

    // The player's upgrades lift the rivals along their own tracks.
    player.DinoOwner->UpgradePowerIndex = 2;
    // Power and speed have separate indices, and nothing is called on the rival after the change,
    // so its values are worked out when read. Two power steps add 60 on both tracks: 100 to 160
    // and 230 to 290.
    player.DinoOwner->UpgradeSpeedIndex = 9;
    EXPECT_FLOAT_EQ(player.GetPower(), 160.0f);
    EXPECT_FLOAT_EQ(rival.GetPower(), 290.0f);
    EXPECT_FLOAT_EQ(rival.GetSpeed(), DinoModels::GetDinoConfig(5)->Speeds[9].Value);
}

TEST_F(ProfileTest, TheCrownUnderComponentIsFoundAndHidden) {
    engine::GameObject& o = scene().createObject("Rival");
    // The children exist before the profile is added and filled, so the crown can be found at
    // either step.
    engine::GameObject& component = scene().createObject("Component", &o.transform());
    engine::GameObject& crown = scene().createObject("Crown", &component.transform());
    DinoProfile& p = o.addComponent<DinoProfile>();
    p.SetUserInfo(user(1), config(1, 10), 0);
    ASSERT_EQ(p.Crown.get(), &crown.transform());
    EXPECT_FALSE(crown.activeSelf());
    p.ShowCrown(true);
    EXPECT_TRUE(crown.activeSelf());

    DinoProfile& bare = profile(2);  // no crown: showing it does nothing
    EXPECT_FALSE(bare.Crown);
    bare.ShowCrown(true);
}

TEST_F(ProfileTest, IsEndIoCountsBitesAndBombsButNotTheDrill) {
    DinoProfile& p = profile(1);
    EXPECT_FALSE(p.IsEndIo());
    p.IsDeathByDrill = true;
    EXPECT_FALSE(p.IsEndIo());
    p.IsDeathByBomb = true;
    EXPECT_TRUE(p.IsEndIo());
    DinoProfile& q = profile(2);
    // A killer is enough by itself: q has neither death flag set.
    q.ProfileKiller = &p;
    EXPECT_TRUE(q.IsEndIo());
}

TEST(DinoCallbackTest, CallsInOrderAndSkipsSubscribersWhoseObjectIsGone) {
    testing_support::TestEngine test;
    engine::GameObject& panel = test.scene().createObject("Panel");
    DinoCallback<int> event;
    std::vector<std::string> calls;
    event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // The second argument ties the subscription to the panel's lifetime, so it needs no token to
    // be removed by hand.
    event.Add([&](int v) { calls.push_back("panel" + std::to_string(v)); }, &panel);
    DinoCallback<int>::Token c = event.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "panel1", "c1"}));

    calls.clear();
    panel.destroy();
    test.frames(1);  // swept at the end of the frame
    event.Remove(c);
    event.Invoke(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a2"});
    // Only the first subscriber is left: c was removed by its token, and the panel's entry no
    // longer counts although nobody removed it.
    EXPECT_EQ(event.Count(), 1u);

    // A subscriber that removes a later one during the call: the later one is not called.
    DinoCallback<> e2;
    calls.clear();
    // Declared before the first lambda, which captures it by reference; the real token is stored
    // before Invoke reads it.
    DinoCallback<>::Token late = 0;
    e2.Add([&] {
        calls.push_back("first");
        e2.Remove(late);
    });
    late = e2.Add([&] { calls.push_back("late"); });
    e2.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

}  // namespace
