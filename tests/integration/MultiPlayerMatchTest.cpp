// Whole multiplayer matches on the shipped content, headless, on fixed seeds: from the lobby to the
// results with the bot playing (the room of ten, the ranking ordered by level at every moment and
// the crown on the leader alone, the match counted once), a knock-out by a rival, and every rival
// dead before the time is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "LocalHttpServer.h"
#include "MatchFixture.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/MatchRunner.h"
#include "data/AccessSave.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeMark.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"

namespace {

// Drives the match scene frame by frame and checks that the room's profiles, the ranking rows, the
// popups and the saved counters agree with one another. A test builds its own engine after SetUp,
// then reaches the match either through the menu or through start(), which also fills the runner.
// From there runUntil steps frames up to a condition, and checkRanking compares the ranks with the
// levels between frames or straight after a level change. The play, win and kill totals are
// compared with plain numbers, so they must stand at zero when a test begins.
class MultiPlayerMatchTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        VumGame::VumExecute::Reset();
        // A loopback address keeps whatever reads this variable on the local machine, and the last
        // argument replaces a value already set in the environment.
        setenv("CHOMP_GEO_URL", ("http://127.0.0.1:" + std::to_string(testing_support::unusedPort())).c_str(),
               1);
        ads->interstitialOutcome = engine::ScriptedAdService::Outcome::Watched;
    }
    void TearDown() override {
        // The fixture undoes its own settings first and the base class last, the reverse of SetUp.
        // The variable is removed, so a value it had before the test does not come back.
        unsetenv("CHOMP_GEO_URL");
        VumGame::VumExecute::Reset();
        MatchFixture::TearDown();
    }
    // A multiplayer match on map 1 straight from the runner (the room drawn as the lobby draws it).
    GameManager& start(testing_support::TestEngine& t) {
        // The scripted ads go in before the runner is built, so they are in place from the start
        // of the match.
        engine::AdService::install(t.engine, ads);
        MatchOptions options;
        options.MultiPlayerMap = 1;
        options.QuitAtEnd = false;
        runner = std::make_unique<MatchRunner>(t.engine, options);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a reference. The tests therefore check State() themselves before they go on.
        EXPECT_FALSE(runner->Finished()) << runner->Summary().Line();
        t.frames(1);
        return *t.scene().findObjectOfType<GameManager>();
    }
    // Turns seconds into frames at 60 a second, so 2.5 seconds allows 150 frames. The condition is
    // tested before each frame and once more after the last, so one that already holds runs no
    // frame. The everyFrame hook runs after the frame, and what it changes is seen by the next
    // test of the condition and the next frame.
    static bool runUntil(testing_support::TestEngine& t, float seconds, const std::function<bool()>& done,
                         const std::function<void()>& everyFrame = {}) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (done()) return true;
            t.frames(1);
            if (everyFrame) everyFrame();
        }
        return done();
    }
    template <class Popup>
    static bool open(testing_support::TestEngine& t) {
        return match_test::popupOpen<Popup>(t.scene());
    }
    // The pointers are in room order and do not keep the profiles alive, so use them only while
    // the room exists.
    static std::vector<DinoProfile*> profiles() {
        std::vector<DinoProfile*> out;
        for (auto& p : RoomManager::Instance().DinoProfiles) out.push_back(p.get());
        return out;
    }
    // The live ranking: ordered by level (ties in room order), the top four rows shown, the crown
    // on the leader alone, the player's own row only below the top four.
    static void checkRanking() {
        std::vector<DinoProfile*> room = profiles();
        // Turns the ranks round into a table from rank to player. The range is checked before the
        // index is used and a slot may be filled once only, so when this loop ends every slot is
        // filled and the next loop can follow the pointers without a null check.
        std::vector<DinoProfile*> byRank(room.size(), nullptr);
        for (DinoProfile* p : room) {
            ASSERT_GE(p->RankIndex, 0);
            ASSERT_LT(p->RankIndex, static_cast<int>(room.size()));
            ASSERT_EQ(byRank[p->RankIndex], nullptr) << "two players at rank " << p->RankIndex;
            byRank[p->RankIndex] = p;
        }
        for (size_t k = 1; k < byRank.size(); ++k) {
            ASSERT_GE(byRank[k - 1]->CurrentLevel, byRank[k]->CurrentLevel) << "rank " << k;
            if (byRank[k - 1]->CurrentLevel == byRank[k]->CurrentLevel) {
                // Equal levels must still give one fixed order: with ids 0 and 4 both at level 5,
                // id 0 has to come first.
                ASSERT_LT(byRank[k - 1]->UserInfo.UserId, byRank[k]->UserInfo.UserId) << "ties in room order";
            }
        }
        for (DinoProfile* p : room)
            if (p->Crown) {
                // Comparing the two truth values checks both sides at once: the leader's crown is
                // on and every other crown is off. Players without a crown object are passed over.
                ASSERT_EQ(p->Crown->gameObject().activeSelf(), p->RankIndex == 0) << p->UserInfo.UserName;
            }
        RankUI& rank = RankUI::Instance();
        for (auto& slot : rank.SlotRoomList())
            ASSERT_EQ(slot->gameObject().activeSelf(), slot->RankIndex < RankUI::VisibleRows);
        const DinoProfile* mine = DinoProfile::Mine();
        // Ranks count from zero, so a rank equal to VisibleRows is the first one that falls
        // outside the shown rows.
        ASSERT_EQ(rank.MyRank->gameObject().activeSelf(), mine->RankIndex >= RankUI::VisibleRows);
    }
    // A missing label gives a text that fails the comparison with a readable message, where
    // following the null reference would crash the test.
    static std::string text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }

    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    // Held by the fixture so that the match goes on after start() returns and a test can still ask
    // for the summary.
    std::unique_ptr<MatchRunner> runner;
};

// Colour-safe markers: each rival's ranking row carries the shape of its on-screen marker beside its
// colour bar, the player's row none; the rows follow the setting at once, and without it show the bars
// alone.
TEST_F(MultiPlayerMatchTest, ColourSafeRankingRowsCarryTheRivalsMarkerShapes) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Playing) << gm.LoadError();
    t.seconds(1.5f);  // the rivals' markers take their colour and shape
    RankUI& rank = RankUI::Instance();
    const auto shapesShown = [&] {
        int shown = 0;
        for (auto& slot : rank.SlotRoomList()) shown += slot->Shape->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shapesShown(), 0) << "colour-safe markers are off";
    AccessSave::SetColourSafe(true);
    t.frames(1);
    std::set<engine::ui::IndicatorShape> shapes;
    for (auto& slot : rank.SlotRoomList()) {
        const DinoProfile& p = *slot->DinoProfile;
        ASSERT_TRUE(slot->Shape) << p.UserInfo.UserName;
        if (slot->gameObject().activeSelf()) {
            EXPECT_EQ(slot->Shape->gameObject().activeSelf(), !p.IsMine) << p.UserInfo.UserName;
        }
        if (p.IsMine) continue;
        const auto* marker = p.gameObject().getComponentInChildren<engine::ui::TargetIndicator>();
        ASSERT_NE(marker, nullptr) << p.UserInfo.UserName;
        EXPECT_EQ(slot->Shape->shape, marker->shape) << p.UserInfo.UserName;
        EXPECT_EQ(slot->Shape->color, slot->LineColor->color) << "the shape in the row's colour";
        shapes.insert(slot->Shape->shape);
    }
    EXPECT_EQ(shapes.size(), rank.SlotRoomList().size() - 1) << "every rival its own shape";
    AccessSave::SetColourSafe(false);
    t.frames(1);
    EXPECT_EQ(shapesShown(), 0);
}

TEST_F(MultiPlayerMatchTest, FromTheLobbyToTheResultsWithTheBotPlaying) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 11);
    // This test does not call start(): the lobby itself loads the match, so the runner stays empty
    // and must not be used here.
    engine::AdService::install(t.engine, ads);
    GameModels::GetGameData().MaxLevel = 12;
    GameModels::SetUserName("Me");
    t.engine.loadScene("MenuScene");
    t.frames(2);
    PopupMultiPlayerConfig::Instance().Show();
    t.frames(1);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
    ASSERT_TRUE(runUntil(t, 12.0f, [&] { return t.scene().name() == "GameScene"; })) << t.scene().name();
    t.frames(1);
    EXPECT_FALSE(VumGame::VumExecute::IsOpenGame);
    GameManager* gm = GameManager::Find();
    ASSERT_TRUE(gm);
    ASSERT_EQ(gm->State(), MatchState::Playing) << gm->LoadError();
    EXPECT_EQ(gm->CurrentLevel->gameObject().name(), "Level_io_1");
    // The room of ten: ids 0..9, distinct names, the lobby's players in its order.
    const std::vector<DinoProfile*> room = profiles();
    ASSERT_EQ(room.size(), 10u);
    EXPECT_EQ(RoomManager::Instance().MaxPlayer, 10);
    std::set<std::string> names;
    for (size_t i = 0; i < room.size(); ++i) {
        EXPECT_EQ(room[i]->UserInfo.UserId, static_cast<int>(i));
        EXPECT_EQ(room[i]->UserInfo.UserName, IoManager::IoUserList[i].UserName);
        EXPECT_TRUE(room[i]->Flag) << "every row shows a flag";
        names.insert(room[i]->UserInfo.UserName);
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(room[0]->Flag->name, "Flags/default");
    EXPECT_EQ(text(RankUI::Instance().TxtTimer), "03:00");
    EXPECT_EQ(text(RankUI::Instance().TxtKill), "杀 0");

    DinoController* dino = gm->Dino.get();
    // With no runner to put a bot on the player, the component is added by hand.
    dino->gameObject().addComponent<AutoPlayer>();
    // A match of a minute and a half (the content's length is three minutes): the same flow, in half
    // the time under the sanitizers.
    RankUI::Instance().TotalTime = 90;
    // The countdown takes up the new total only when it is started again.
    RankUI::Instance().RunTime();
    // Meat is compared as a difference, so a balance from before the match does not matter.
    const int meatBefore = GameModels::GetGameData().Meat;
    bool rankingBroken = false;
    int levelChanges = 0;
    int lastLeaderLevel = 0;
    // The limit of 100 seconds leaves ten beyond the 90 of the match for the popup to open.
    ASSERT_TRUE(runUntil(
        t, 100.0f, [&] { return open<PopupWinIO>(t) || open<PopupLoseIO>(t) || rankingBroken; },
        [&] {
            checkRanking();
            // A failed ASSERT leaves checkRanking only, not the test. The flag carries the failure
            // to the stop condition, which would otherwise let the same failure be reported on
            // every later frame.
            rankingBroken = ::testing::Test::HasFatalFailure();
            // Counts a change whenever the leader's level differs from the last one seen, also
            // when another player takes the lead. The first nonzero level counts as well.
            for (DinoProfile* p : room)
                if (p->RankIndex == 0 && p->CurrentLevel != lastLeaderLevel) {
                    lastLeaderLevel = p->CurrentLevel;
                    ++levelChanges;
                }
        }));
    ASSERT_FALSE(rankingBroken);
    EXPECT_GT(levelChanges, 2) << "monsters grew during the match";
    // The bot may be knocked out or last to the end. The knock-out screen leads on to the results,
    // so both ways meet at the checks below.
    if (open<PopupLoseIO>(t)) {
        PopupLoseIO::Find()->OnClickContinue();
        t.frames(1);
    }
    ASSERT_TRUE(open<PopupWinIO>(t));
    const DinoProfile* mine = DinoProfile::Mine();
    const GameData& data = GameModels::GetGameData();
    EXPECT_EQ(data.IoTotalPlay, 1);
    EXPECT_EQ(data.IoTotalKill, mine->TotalEnemy);
    EXPECT_EQ(data.IoTotalWin, mine->RankIndex == 0 && !mine->IsEndIo() ? 1 : 0);
    EXPECT_EQ(data.Meat - meatBefore, mine->TotalEnemy);
    EXPECT_EQ(text(PopupWinIO::Find()->TxtMeat), std::to_string(mine->TotalEnemy));
    // The table: four rows by level, and the fifth for the player or the last.
    const PopupWinIO& results = *PopupWinIO::Find();
    // Starts far above the levels in play, so the first row always passes.
    int previous = 1 << 30;
    for (auto& row : results.Slots) {
        // Read even when the order is not checked, so each row must show a number in either case:
        // stoi throws on other text.
        const int level = std::stoi(text(row->TxtLevel));
        if (!mine->IsEndIo()) {
            EXPECT_LE(level, previous);
        }
        previous = level;
    }
    // Nothing more is counted however long the results stay up.
    t.seconds(5.0f);
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1);
    EXPECT_EQ(GameModels::GetGameData().Meat - meatBefore, mine->TotalEnemy);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonBack"));
    t.frames(2);
    EXPECT_EQ(t.scene().name(), "MenuScene");
}

TEST_F(MultiPlayerMatchTest, AKnockOutNamesTheRivalAndTheResultsPutTheSurvivorsFirst) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Playing) << gm.LoadError();
    DinoController* rival = gm.RivalSpawnList[2].get();
    DinoProfile* killer = rival->DinoProfile.get();
    DinoProfile* mine = gm.Dino->DinoProfile.get();
    // A rival far above the player, standing at its jaws: it bites.
    killer->NextLevel(12);
    checkRanking();
    EXPECT_EQ(killer->RankIndex, 0);
    EXPECT_TRUE(killer->Crown->gameObject().activeSelf());
    const auto atItsJaws = [&] {
        const glm::vec3 at = rival->transform().position() + rival->transform().forward() * 3.0f;
        gm.Dino->transform().setPosition(at);
    };
    // The player starts under a shield: for its first minute no rival can eat it.
    EXPECT_TRUE(gm.Dino->IsImmortal());
    EXPECT_FALSE(runUntil(
        t, 5.0f, [&] { return mine->IsDeath; }, atItsJaws))
        << "eaten under the start shield";
    gm.Dino->ImmortalByTime(0.0f);  // the shield ends now
    ASSERT_TRUE(runUntil(
        t, 30.0f, [&] { return mine->IsDeath; }, atItsJaws));
    ASSERT_EQ(mine->ProfileKiller.get(), killer);
    EXPECT_EQ(gm.State(), MatchState::Ended);
    ASSERT_TRUE(runUntil(t, 2.5f, [&] { return open<PopupLoseIO>(t); }));
    EXPECT_FALSE(open<PopupWinIO>(t));
    const PopupLoseIO& ko = *PopupLoseIO::Find();
    EXPECT_EQ(text(ko.TxtRivalName), killer->UserInfo.UserName);
    EXPECT_EQ(ko.Flag->sprite(), killer->Flag);
    for (size_t id = 0; id < ko.DinoList.size(); ++id)
        EXPECT_EQ(ko.DinoList[id]->activeSelf(), static_cast<int>(id) == killer->DinoConfig->Id) << id;
    EXPECT_FALSE(ko.AtomBomb->activeSelf());
    EXPECT_EQ(text(ko.TxtMeat), std::to_string(mine->TotalEnemy));
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1) << "counted at the knock-out";

    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonContinue"));
    t.frames(1);
    ASSERT_TRUE(open<PopupWinIO>(t));
    const PopupWinIO& results = *PopupWinIO::Find();
    EXPECT_EQ(text(results.TxtTitle), "你输了");
    // Survivors first: the knocked-out player is not in the table, so the fifth row shows it with a skull.
    for (auto& row : results.Slots) {
        EXPECT_TRUE(row->SkullIcon->activeSelf() == false) << "only survivors in a table of four";
        EXPECT_NE(text(row->TxtUserName), "YOU") << "the player, who has no name yet";
    }
    EXPECT_EQ(text(results.EndSlot->TxtUserName), "YOU");
    // The numbers are the live ranks: the player's (2nd, tied at level 1 and first in room order) is
    // the one the table skips, shown by the skull on its own row.
    EXPECT_EQ(mine->RankIndex, 1);
    for (auto& row : results.Slots) EXPECT_NE(text(row->TxtStt), "2");
    EXPECT_TRUE(results.EndSlot->SkullIcon->activeSelf());
    EXPECT_FALSE(results.EndSlot->TxtStt->gameObject().activeSelf());
    const GameData& data = GameModels::GetGameData();
    EXPECT_EQ(data.IoTotalPlay, 1) << "the results do not count the match again";
    EXPECT_EQ(data.IoTotalWin, 0);
    EXPECT_EQ(data.IoTotalKill, mine->TotalEnemy);
}

TEST_F(MultiPlayerMatchTest, EveryRivalDeadEndsTheMatchBeforeTheTime) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 4);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Playing) << gm.LoadError();
    t.seconds(3.0f);
    RankUI& rank = RankUI::Instance();
    // Two rivals and the player level with each other at the top: the player leads (room order).
    DinoProfile* mine = gm.Dino->DinoProfile.get();
    // One above the highest level in the room. NextLevel takes the number of levels to add, so
    // with a top of 5 a monster at level 2 is given 3.
    int top = 0;
    for (DinoProfile* p : profiles()) top = std::max(top, p->CurrentLevel + 1);
    for (DinoProfile* p :
         {mine, gm.RivalSpawnList[4]->DinoProfile.get(), gm.RivalSpawnList[7]->DinoProfile.get()})
        p->NextLevel(top - p->CurrentLevel);
    checkRanking();
    EXPECT_EQ(mine->RankIndex, 0);
    EXPECT_TRUE(mine->Crown->gameObject().activeSelf());
    EXPECT_FALSE(rank.MyRank->gameObject().activeSelf());
    // Every rival dies, whatever kills it; the ninth ends the match at once.
    for (size_t i = 0; i < gm.RivalSpawnList.size(); ++i) {
        // Tested before each death, so a match that ends one rival too early fails here with the
        // index. The count and its label are read straight after Death(), with no frame between.
        EXPECT_NE(gm.State(), MatchState::Ended) << i;
        gm.RivalSpawnList[i]->Death();
        EXPECT_EQ(rank.TotalKill(), static_cast<int>(i) + 1);
        EXPECT_EQ(text(rank.TxtKill), "杀 " + std::to_string(i + 1));
    }
    EXPECT_EQ(gm.State(), MatchState::Ended);
    // The clock starts at 180 seconds and about three have been played, so this leaves some slack
    // and still proves that time did not end the match.
    EXPECT_GT(rank.TimeLeft(), 170);
    ASSERT_TRUE(runUntil(t, 2.5f, [&] { return open<PopupWinIO>(t); }));
    EXPECT_EQ(text(PopupWinIO::Find()->TxtTitle), "#1 MATCH ENDED!");
    EXPECT_EQ(GameModels::GetGameData().IoTotalWin, 1);
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1);
    const MatchSummary s = runner->Summary();
    EXPECT_EQ(s.Outcome, "win");
    EXPECT_EQ(s.Ending, "every rival dead");
    EXPECT_EQ(s.Rank, 1);
}

TEST_F(MultiPlayerMatchTest, APlayerFarDownSeesItsOwnRowUnderTheTopFour) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 6);
    GameManager& gm = start(t);
    ASSERT_EQ(gm.State(), MatchState::Playing) << gm.LoadError();
    DinoProfile* mine = gm.Dino->DinoProfile.get();
    // Five rivals are lifted to five levels above the player: from level 1, a rival at level 2
    // gets 4 and stands at 6. They take five ranks ahead of the player, whose index is then 5 or
    // more, since other rivals may be ahead too.
    for (int i = 0; i < 5; ++i) {
        DinoProfile* r = gm.RivalSpawnList[i]->DinoProfile.get();
        r->NextLevel(mine->CurrentLevel + 5 - r->CurrentLevel);
    }
    checkRanking();
    EXPECT_GE(mine->RankIndex, 5);
    RankUI& rank = RankUI::Instance();
    EXPECT_TRUE(rank.MyRank->gameObject().activeSelf());
    EXPECT_EQ(text(rank.MyRank->TxtName), "YOU") << "the player has no name yet";
    // The row shows the rank counted from one, so index 5 reads as 6.
    EXPECT_EQ(text(rank.MyRank->TxtRank), std::to_string(mine->RankIndex + 1));
    // The time runs out with the player alive: a multiplayer win of the match, not a first place.
    rank.TotalTime = 3;
    rank.RunTime();
    EXPECT_EQ(text(rank.TxtTimer), "00:03");
    // Six seconds cover the countdown of three and the delay before the results open.
    ASSERT_TRUE(runUntil(t, 6.0f, [&] { return open<PopupWinIO>(t); }));
    EXPECT_EQ(text(rank.TxtTimer), "00:00");
    EXPECT_EQ(text(PopupWinIO::Find()->TxtTitle),
              "#" + std::to_string(mine->RankIndex + 1) + " MATCH ENDED!");
    EXPECT_EQ(text(PopupWinIO::Find()->EndSlot->TxtUserName), "YOU");
    EXPECT_EQ(GameModels::GetGameData().IoTotalWin, 0);
    EXPECT_EQ(GameModels::GetGameData().IoTotalPlay, 1);
}

}  // namespace
