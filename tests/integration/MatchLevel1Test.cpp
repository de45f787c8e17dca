// A whole campaign match of level 1, headless at the fixed step, with the autoplay bot on a fixed seed.
#include <gtest/gtest.h>

#include <memory>

#include "MatchFixture.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "city/LevelSpawnEnemy.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

namespace {

// Drives MatchRunner on a test engine in three ways: stepped frame by frame from the test, left to
// run to its end with Run(), and given a level that cannot be loaded. A match starts loading as
// its runner is constructed, so each test can look at Finished() or the scene before any frame has
// run. Results are read back through the runner's Summary(), whose Line() text also labels
// failures.
class MatchLevel1Test : public MatchFixture {};

TEST_F(MatchLevel1Test, TheBotEatsAndGrowsWhileTheCrowdKeepsItsSize) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 7);
    MatchOptions options{.Level = 1, .Autoplay = true, .TimeLimit = 600.0f};
    MatchRunner runner(t.engine, options);
    ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
    GameManager& gm = *t.scene().findObjectOfType<GameManager>();
    EXPECT_EQ(gm.State(), MatchState::Loading);
    ASSERT_TRUE(gm.Dino);
    ASSERT_TRUE(gm.CurrentLevel);
    EXPECT_EQ(gm.CurrentLevel->gameObject().name(), "Level_1");
    EXPECT_EQ(gm.RivalSpawnList.size(), 3u) << "the campaign room of four";
    EXPECT_EQ(RoomManager::Instance().DinoProfiles.size(), 4u);

    // The match is still loading until this first frame, so the crowd is counted only after it.
    t.frames(1);
    EXPECT_EQ(gm.State(), MatchState::Playing);
    LevelSpawnEnemy& spawner = LevelSpawnEnemy::Instance();
    const int crowd = spawner.MaxEnemy;
    EXPECT_GE(crowd, 50) << "level 1 has its full crowd";
    EXPECT_EQ(spawner.AliveCount(), crowd);

    DinoProfile& mine = *gm.Dino->DinoProfile;
    // Both bounds start at the full crowd, so one frame with a citizen too few or too many moves a
    // bound for good and fails the equalities below.
    int lowest = crowd, highest = crowd;
    // Until the monster has grown once (or the match ends): the crowd is checked every frame.
    for (int second = 0; second < 600 && !runner.Finished() && mine.CurrentLevel < 2; ++second) {
        // Growth is looked at only between batches of 60 frames, so up to 59 more may run after
        // it; 600 batches make at most 36000 frames.
        for (int f = 0; f < 60 && !runner.Finished(); ++f) {
            t.frames(1);
            const int alive = spawner.AliveCount();
            lowest = std::min(lowest, alive);
            highest = std::max(highest, alive);
        }
    }
    const MatchSummary s = runner.Summary();
    std::cout << s.Line() << "\n";
    EXPECT_EQ(lowest, crowd) << "every eaten citizen is replaced at once";
    EXPECT_EQ(highest, crowd);
    EXPECT_GT(mine.TotalEnemy, 0) << "the monster eats";
    EXPECT_GT(mine.CurrentLevel, 1) << "and grows";
    EXPECT_EQ(s.Eaten, mine.TotalEnemy);
}

TEST_F(MatchLevel1Test, ASeededMatchReplaysExactly) {
    MatchSummary runs[2];
    for (MatchSummary& run : runs) {
        // Drops the save held in memory, so progress from the first run cannot change the second.
        VumSave::Unload();
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 11);
        MatchOptions options{.Level = 1, .Autoplay = true, .TimeLimit = 20.0f};
        MatchRunner runner(t.engine, options);
        run = runner.Run();
    }
    EXPECT_EQ(runs[0].Line(), runs[1].Line());
}

TEST_F(MatchLevel1Test, AMissingLevelIsAnErrorThatNamesIt) {
    testing_support::TestEngine t;
    MatchOptions options{.Level = 99};
    MatchRunner runner(t.engine, options);
    // No frame is stepped here: the failed load alone must finish the run.
    EXPECT_TRUE(runner.Finished());
    const MatchSummary s = runner.Summary();
    EXPECT_EQ(s.Outcome, "error");
    EXPECT_NE(s.Line().find("Level_99"), std::string::npos) << s.Line();
    EXPECT_EQ(s.ExitCode(), 1);
}

}  // namespace
