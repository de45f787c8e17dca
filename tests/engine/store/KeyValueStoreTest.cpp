#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

TEST(KeyValueStoreTest, UnwrittenKeysReadZeroAndEmptyAndValuesKeepTheirKind) {
    testing_support::TempDir dir;
    KeyValueStore s(dir.str() + "/save.db");
    EXPECT_EQ(s.getInt("current_level"), 0);
    EXPECT_EQ(s.getString("vumConfig"), "");
    EXPECT_FALSE(s.hasKey("music"));
    EXPECT_TRUE(s.setInt("music", 1));
    EXPECT_TRUE(s.setString("name", "小明 \"Rex\"\n"));
    EXPECT_EQ(s.getInt("music"), 1);
    EXPECT_EQ(s.getString("name"), "小明 \"Rex\"\n");
    EXPECT_TRUE(s.setInt("music", -7));
    EXPECT_EQ(s.getInt("music"), -7);
    EXPECT_TRUE(s.remove("music"));
    EXPECT_EQ(s.getInt("music"), 0);
}

TEST(KeyValueStoreTest, KeysAreDataNeverSql) {
    testing_support::TempDir dir;
    KeyValueStore s(dir.str() + "/save.db");
    const std::string nasty = "x'); DROP TABLE kv; --";
    s.setString(nasty, "v");
    s.setInt("other", 3);
    EXPECT_EQ(s.getString(nasty), "v");
    EXPECT_EQ(s.getInt("other"), 3);
}

// A write that has returned survives the process being killed at once.
TEST(KeyValueStoreTest, WriteSurvivesSigkillRightAfterIt) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/save.db";
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            KeyValueStore s(path);
            s.setInt("current_level", 40 + round);
            s.setString("vumConfig", "{\"round\":" + std::to_string(round) + "}");
            char ok = 'w';
            (void)!write(fds[1], &ok, 1);
            pause();  // killed here, before any orderly shutdown
            _exit(0);
        }
        close(fds[1]);
        char c = 0;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        KeyValueStore after(path);
        EXPECT_EQ(after.getInt("current_level"), 40 + round);
        EXPECT_EQ(after.getString("vumConfig"), "{\"round\":" + std::to_string(round) + "}");
    }
}

TEST(KeyValueStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshOneStarts) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/save.db";
    {
        std::ofstream f(path);
        f << "this is not a database, it is a diary. " << std::string(5000, 'x');
    }
    engine::LogCapture log;
    KeyValueStore s(path);
    ASSERT_FALSE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(s.movedAside())) << "the old file is kept, not deleted";
    std::ifstream old(s.movedAside());
    std::string firstLine;
    std::getline(old, firstLine);
    EXPECT_EQ(firstLine.rfind("this is not a database", 0), 0u);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.hasError("moved it to"));
    EXPECT_TRUE(s.setInt("current_level", 3));
    EXPECT_EQ(KeyValueStore(path).getInt("current_level"), 3);
}

TEST(KeyValueStoreTest, PrefsFacadeWithoutAStoreReportsInsteadOfCrashing) {
    engine::Prefs::install(nullptr);
    engine::LogCapture log;
    engine::Prefs::setInt("music", 1);
    EXPECT_EQ(engine::Prefs::getInt("music"), 0);
    EXPECT_TRUE(log.hasError("no store installed"));
    testing_support::TempDir dir;
    engine::Prefs::install(std::make_shared<KeyValueStore>(dir.str() + "/p.db"));
    engine::Prefs::setString("k", "v");
    EXPECT_EQ(engine::Prefs::getString("k"), "v");
    engine::Prefs::install(nullptr);
}

}  // namespace
