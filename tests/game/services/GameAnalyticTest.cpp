// The game's analytics events: names and parameters as the dashboards expect them, campaign-only
// events silent in multiplayer, and failures of the service kept away from the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/RecordingAttribution.h"
#include "engine/store/KeyValueStore.h"
#include "services/AttributionManager.h"
#include "services/GameAnalytic.h"

namespace {

using engine::AnalyticsEvent;

// Runs the static GameAnalytic calls against a recording service installed in the test's engine.
// The tests compare the recorded events with expected ones, field by field.
class GameAnalyticTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        t.engine.setService<engine::AnalyticsService>(analytics);
    }
    // The mode is a static, so a test that switches to MultiPlayer would otherwise silence
    // campaign events in whichever test runs next.
    void TearDown() override { GameSave::GameMode = GameEnum::GameMode::Campaign; }

    testing_support::StoreReset store{VumSave::Unload};
    testing_support::TestEngine t;
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
};

// Builds an expected event. Leaving out parameter and value stands for an event sent by name
// alone, such as Play_12, where the level is part of the name.
AnalyticsEvent ev(std::string name, std::string parameter = "", std::string value = "") {
    return AnalyticsEvent{{}, std::move(name), std::move(parameter), std::move(value), false};
}

TEST_F(GameAnalyticTest, StartingCampaignLevel12ReportsTheFunnelTheLevelAndTheMonster) {
    GameSave::SetCurrentLevel(12);
    GameAnalytic::PlayLevelFunnel();
    GameAnalytic::PlayLevel();
    GameAnalytic::Monster(7);
    const std::vector<AnalyticsEvent> expected = {ev("Play_12"), ev("Play", "Level", "12"),
                                                  ev("Play_Monster", "Monster", "7")};
    // Comparing the whole list also checks the order and that nothing extra was sent.
    EXPECT_EQ(analytics->events, expected);
}

TEST_F(GameAnalyticTest, MultiplayerReportsPlayIoAndNoneOfTheCampaignEvents) {
    // A level is set although multiplayer does not report it, so a campaign event that slipped
    // through would look complete and be seen in the list.
    GameSave::SetCurrentLevel(12);
    GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
    GameAnalytic::PlayLevelFunnel();
    GameAnalytic::PlayLevel();
    GameAnalytic::Monster(0);
    GameAnalytic::PlayLevelWin();
    GameAnalytic::PlayLevelLose();
    GameAnalytic::PlayInterLevel();
    GameAnalytic::PlayInterLoadError("3");
    GameAnalytic::PlayInterShowError("5");
    GameAnalytic::InterClick();
    // Nine calls leave three events: the first two calls together give one PlayIo, and the monster
    // and the click are reported in both modes.
    const std::vector<AnalyticsEvent> expected = {ev("PlayIo"), ev("Play_Monster", "Monster", "0"),
                                                  ev("i_inter_click")};
    EXPECT_EQ(analytics->events, expected);
}

TEST_F(GameAnalyticTest, EveryOtherEventHasItsExactNameAndParameter) {
    GameSave::SetCurrentLevel(5);
    // Functions without arguments are stored directly, the others are wrapped in a lambda that
    // fixes the argument. The reward events carry the number of the enumerator in their name, so
    // reordering that enum would change what is reported: Revive gives Reward_1, FreeMeat gives
    // Reward_5.
    const std::vector<std::pair<std::function<void()>, AnalyticsEvent>> cases = {
        {GameAnalytic::PlayLevelWin, ev("Level_Win_Campaign", "LevelWin", "5")},
        {GameAnalytic::PlayLevelLose, ev("Level_Lose_Campaign", "LevelLose", "5")},
        {GameAnalytic::PlayInterLevel, ev("Inter_Ads", "LevelInter", "5")},
        {[] { GameAnalytic::PlayInterLoadError("-1"); }, ev("Load_Inter_Error", "LoadError", "-1")},
        {[] { GameAnalytic::PlayInterShowError("204"); }, ev("Show_Inter_Error", "ShowError", "204")},
        {[] { GameAnalytic::Reward(GameAnalytic::Revive); }, ev("Reward_1")},
        {[] { GameAnalytic::Reward(GameAnalytic::UpgradePower); }, ev("Reward_3")},
        {[] { GameAnalytic::Reward(GameAnalytic::FreeMeat); }, ev("Reward_5")},
        {[] { GameAnalytic::SettingFps(30); }, ev("SettingFps_30")},
        {GameAnalytic::InterClick, ev("i_inter_click")},
        {GameAnalytic::InterShowError, ev("i_inter_error")},
        {GameAnalytic::InterLoadError, ev("i_inter_load_error")},
        {GameAnalytic::InterAds, ev("i_inter")},
        {GameAnalytic::RewardAds, ev("i_reward")},
        {GameAnalytic::InterRewardAds, ev("i_inter_reward")},
    };
    for (const auto& [call, expected] : cases) {
        // Emptied before each call so that the size check covers this call alone; the ASSERT also
        // guards the access to element 0.
        analytics->events.clear();
        call();
        ASSERT_EQ(analytics->events.size(), 1u) << expected.name;
        EXPECT_EQ(analytics->events[0], expected) << analytics->events[0].name;
    }
}

TEST_F(GameAnalyticTest, AThrowingServiceIsCaughtAndLogged) {
    analytics->throwMessage = "analytics backend down";
    // Keeps the expected errors out of the test output; the capture still receives them. The
    // switch is global, so it is turned back after the calls.
    engine::Log::setQuiet(true);
    engine::LogCapture log;
    EXPECT_NO_THROW({
        GameAnalytic::PlayLevelFunnel();
        GameAnalytic::Monster(1);
        GameAnalytic::Reward(GameAnalytic::X3Gold);
    });
    engine::Log::setQuiet(false);
    // One error for each of the three calls: a failure in one must not stop the next from being
    // tried.
    EXPECT_EQ(log.errorCount(), 3);
    EXPECT_TRUE(log.hasError("analytics backend down")) << log.errors();
}

TEST_F(GameAnalyticTest, WithoutAServiceNothingIsSentAndNothingFails) {
    // Being constructed later, this engine takes over as the current one while the fixture's
    // engine is still alive. The last check shows that the event did not go to the fixture's
    // service instead.
    testing_support::TestEngine bare;  // the current engine, with no analytics installed
    engine::LogCapture log;
    EXPECT_NO_THROW(GameAnalytic::PlayLevelFunnel());
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(GameAnalyticTest, TheAttributionManagerStartsTheServiceWithItsKeyAndNoAppId) {
    auto attribution = std::make_shared<engine::RecordingAttribution>();
    t.engine.setService<engine::AttributionService>(attribution);
    {
        // Holds back the component's creation step until the closing brace, when Key and IOSAppID
        // are already set. The checks therefore have to stand after the block.
        engine::Scene::ConstructionScope loading(t.scene());  // fields are set before the object is created
        auto& manager = t.scene().createObject("AttributionManager").addComponent<AttributionManager>();
        manager.Key = "dev-key";
        // Filled in on purpose, so that the empty appId below shows it is not passed on here.
        manager.IOSAppID = "id123";
    }
    EXPECT_EQ(attribution->initCount, 1);
    EXPECT_EQ(attribution->devKey, "dev-key");
    EXPECT_EQ(attribution->appId, "");
    EXPECT_TRUE(attribution->isStarted);
}

}  // namespace
