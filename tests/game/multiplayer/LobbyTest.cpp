// The multiplayer lobby on the shipped menu scene: the totals, the map choice with map 2 locked
// until level 26, the room of ten joining row by row (the player at once, the rivals within two
// seconds, in random order), and the hand-over to the loading scene two seconds after the tenth,
// with an interstitial only once a match has been played in this run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "../match/MatchTestContent.h"
#include "LocalHttpServer.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/core/Log.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PanelChooseMapUI.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/VumExecute.h"

namespace {

class LobbyTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        VumGame::VumExecute::Reset();
        engine::Log::setQuiet(true);
        // No lookup leaves this machine: the service is a port nothing listens on.
        setenv("CHOMP_GEO_URL", ("http://127.0.0.1:" + std::to_string(testing_support::unusedPort())).c_str(),
               1);
        ads->interstitialOutcome = engine::ScriptedAdService::Outcome::Watched;
    }
    void TearDown() override {
        unsetenv("CHOMP_GEO_URL");
        engine::Log::setQuiet(false);
        VumGame::VumExecute::Reset();
        MatchTest::TearDown();
    }
    // The menu with the lobby open, the campaign at maxLevel.
    PopupMultiPlayerConfig& openLobby(testing_support::TestEngine& t, int maxLevel) {
        GameModels::GetGameData().MaxLevel = maxLevel;
        GameModels::SetUserName("Me");
        engine::AdService::install(t.engine, ads);
        t.engine.loadScene("MenuScene");
        t.frames(2);
        PopupMultiPlayerConfig& lobby = PopupMultiPlayerConfig::Instance();
        lobby.Show();
        t.frames(1);
        return lobby;
    }
    static std::string text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
};

TEST_F(LobbyTest, ShowsTheTotalsAndLocksMap2UntilLevel26) {
    for (int level : {25, 26}) {
        testing_support::TestEngine t;
        VumSave::Unload();
        GameData& d = GameModels::GetGameData();
        d.IoTotalPlay = 7;
        d.IoTotalWin = 2;
        d.IoTotalKill = 140;
        PopupMultiPlayerConfig& lobby = openLobby(t, level);
        ASSERT_TRUE(lobby.PopupBase && lobby.PopupBase->IsShow);
        EXPECT_EQ(text(lobby.TxtTotalPlay), "7");
        EXPECT_EQ(text(lobby.TxtTotalWin), "2");
        EXPECT_EQ(text(lobby.TxtTotalKills), "140");
        EXPECT_FALSE(shown(lobby.PanelIo));
        EXPECT_FALSE(shown(lobby.PanelCheckInternet));
        PanelChooseMapUI* maps = lobby.PanelChooseMap.get();
        ASSERT_TRUE(maps);
        EXPECT_EQ(shown(maps->ButtonJoinMap2), level == 26) << level;
        EXPECT_EQ(shown(maps->Map2Mask), level == 25) << level;
        if (level == 25) {
            EXPECT_EQ(text(maps->TxtRequire), "解锁于关卡.25");
            EXPECT_FALSE(engine::ui::pressButton(t.scene(), "ButtonMap2"));
            maps->OnClickJoinMap2();
            EXPECT_FALSE(shown(lobby.PanelIo)) << "a locked map opens nothing";
        } else {
            ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap2"));
            EXPECT_EQ(IoManager::MapId, 2);
            EXPECT_TRUE(shown(lobby.PanelIo));
        }
    }
}

// The player's row shows the stored country's flag, or the globe when the game ships none for it.
TEST_F(LobbyTest, ThePlayersRowShowsItsFlagOrTheGlobe) {
    struct Case {
        const char* code;
        const char* flag;
    };
    for (const Case& c : {Case{"vn", "Flags/vn"}, Case{"zz", "Flags/default"}, Case{"", "Flags/default"}}) {
        SCOPED_TRACE(c.code);
        testing_support::TestEngine t;
        VumSave::Unload();
        GameModels::SetCountryCode(c.code);
        openLobby(t, 11);
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
        IoSlot& mine = *PopupMultiPlayerConfig::Instance().Slots[0];
        ASSERT_TRUE(mine.Joined());
        ASSERT_TRUE(mine.Flag->sprite()) << "no flag at all draws a white box";
        EXPECT_EQ(mine.Flag->sprite()->name, c.flag);
    }
}

TEST_F(LobbyTest, TenPlayersJoinOneByOneAndTheMatchDeploysTwoSecondsAfterTheTenth) {
    for (bool openGame : {true, false}) {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        VumSave::Unload();
        PopupMultiPlayerConfig& lobby = openLobby(t, 11);
        VumGame::VumExecute::IsOpenGame = openGame;
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
        EXPECT_EQ(IoManager::MapId, 1);
        EXPECT_TRUE(shown(lobby.PanelIo));
        ASSERT_TRUE(lobby.PanelChooseMap);
        EXPECT_FALSE(lobby.PanelChooseMap->gameObject().activeSelf());
        ASSERT_GE(lobby.Slots.size(), 10u);
        // The player's own row is filled at once, with the default flag (no country stored).
        IoSlot& mine = *lobby.Slots[0];
        EXPECT_TRUE(mine.Joined());
        EXPECT_EQ(text(mine.TxtUserName), "Me");
        EXPECT_EQ(mine.Flag->sprite()->name, "Flags/default");
        EXPECT_EQ(lobby.TotalUserJoin(), 1);
        // The rivals come in one after another within two seconds; the order of joining is random.
        std::vector<int> joinOrder;
        std::set<std::string> names;
        float tenthAt = -1.0f;
        for (int f = 1; f <= 150 && tenthAt < 0.0f; ++f) {
            t.frames(1);
            for (size_t i = 1; i < 10; ++i) {
                IoSlot& row = *lobby.Slots[i];
                const bool counted = std::find(joinOrder.begin(), joinOrder.end(), int(i)) != joinOrder.end();
                if (row.Joined() && !counted) {
                    joinOrder.push_back(int(i));
                    EXPECT_FALSE(shown(row.Loading));
                    EXPECT_TRUE(shown(row.User));
                    EXPECT_EQ(text(row.TxtUserName), row.UserShown().UserName);
                    EXPECT_EQ(row.Flag->sprite(), IoManager::GetFlagSprite(row.UserShown().CountryCode));
                    names.insert(row.UserShown().UserName);
                }
            }
            EXPECT_EQ(lobby.TotalUserJoin(), 1 + static_cast<int>(joinOrder.size()));
            if (lobby.TotalUserJoin() == 10) tenthAt = f / 60.0f;
        }
        ASSERT_GT(tenthAt, 0.0f);
        EXPECT_LE(tenthAt, 2.0f + 1.0f / 60.0f) << "every rival within two seconds";
        EXPECT_GE(tenthAt, 0.3f);
        EXPECT_EQ(names.size(), 9u);
        std::vector<int> sorted = joinOrder;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_NE(joinOrder, sorted) << "rivals join in random order (seed 5)";
        // Two seconds of the full room, then the deploy circle's send-off in the multiplayer mode,
        // then the loading scene.
        EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::Campaign);
        t.seconds(1.9f);
        EXPECT_EQ(t.scene().name(), "MenuScene");
        t.seconds(0.2f);
        EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::MultiPlayer);
        EXPECT_EQ(t.scene().name(), "MenuScene") << "the send-off plays first";
        t.seconds(2.5f);
        EXPECT_EQ(t.scene().name(), "LoadingScene");
        EXPECT_EQ(ads->showCount(engine::AdFormat::Interstitial), openGame ? 0 : 1) << openGame;
        GameSave::GameMode = GameEnum::GameMode::Campaign;
    }
}

// Closing the lobby calls the match off, whether the room is still filling or full and waiting
// for its hand-over; opened again, the lobby fills a new room and starts as usual.
TEST_F(LobbyTest, ClosingTheLobbyStartsNoMatch) {
    for (float closeAfter : {0.5f, 2.2f}) {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        VumSave::Unload();
        PopupMultiPlayerConfig& lobby = openLobby(t, 11);
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
        t.seconds(closeAfter);
        EXPECT_EQ(lobby.Starting(), closeAfter > 2.0f) << "every rival has joined by 2 s";
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonClose"));
        EXPECT_FALSE(lobby.PopupBase->IsShow);
        t.seconds(8.0f);
        EXPECT_EQ(t.scene().name(), "MenuScene") << closeAfter;
        EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::Campaign) << closeAfter;
        EXPECT_FALSE(lobby.Starting());

        lobby.Show();
        t.frames(1);
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
        t.seconds(2.1f + 2.1f + 2.6f);
        EXPECT_EQ(t.scene().name(), "LoadingScene") << "a lobby opened again still leads into a match";
        GameSave::GameMode = GameEnum::GameMode::Campaign;
    }
}

}  // namespace
