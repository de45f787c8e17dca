/*
 * Checks a key-value store kept in a SQLite file, mostly by writing through one KeyValueStore and
 * then opening another on the same path, so the answer comes from disk and not from the first
 * store's memory. Two tests fork a child that dies by SIGKILL, which leaves destructors no chance
 * to tidy up. Others prepare the file by hand, as plain text, overwritten bytes or rows inserted
 * through SQLite, before the store opens it. LogCapture goes in after the setup, so the error
 * counts cover just the step under test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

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
    // Spliced into a statement as text, this key would close the quote and drop the table. Reading
    // "other" back afterwards shows the table is still there.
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
    // The rounds share one file, so rounds 1 and 2 must also replace what a killed process left:
    // 40, then 41, then 42.
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Opened after the fork, within the child, because a SQLite connection must not be
            // carried across fork().
            KeyValueStore s(path);
            s.setInt("current_level", 40 + round);
            s.setString("vumConfig", "{\"round\":" + std::to_string(round) + "}");
            // The byte goes out once both setters have returned. The parent's read blocks until
            // then, so the kill cannot land before the writes.
            char ok = 'w';
            (void)!write(fds[1], &ok, 1);
            pause();  // killed here, before any orderly shutdown
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early gives read() an
        // end of file, and the assertion fails instead of hanging.
        close(fds[1]);
        char c = 0;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        // Makes sure the signal ended the child, not an ordinary exit that might have flushed
        // something.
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
    // The text has no newline, so getline returns the whole of it; rfind(..., 0) == 0 then means
    // "starts with".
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
    // Prefs is shared by the whole process, so the store is taken out again before the next test.
    engine::Prefs::install(nullptr);
}

}  // namespace

namespace {

using engine::KeyValueStore;

// Values past an int read as never written, not as their low 32 bits.
TEST(KeyValueStoreTest, IntsBeyondAnIntReadAsNeverWritten) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/save.db";
    // 4294967297 is 2^32 + 1 and -4294967295 is -2^32 + 1, so cutting either to 32 bits would give
    // 1. 2147483648 is one past the largest int; the two rows after it are the limits themselves
    // and must read unchanged.
    struct Case {
        long long stored;
        int reads;
    } cases[] = {{4294967297LL, 0},
                 {-4294967295LL, 0},
                 {2147483648LL, 0},
                 {2147483647LL, 2147483647},
                 {-2147483648LL, -2147483647 - 1},
                 {1, 1}};
    {
        KeyValueStore s(path);  // makes the schema
    }
    // The rows go in through SQLite directly, which stores 64-bit integers, so the wide values
    // reach the column without passing the store's int interface.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string sql = "INSERT INTO kv(key, int_value) VALUES('k" + std::to_string(i) + "', " +
                          std::to_string(cases[i].stored) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    engine::LogCapture log;
    KeyValueStore s(path);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(s.getInt("k" + std::to_string(i)), cases[i].reads) << cases[i].stored;
    // One error for each of the three out-of-range rows, none for the rest.
    EXPECT_EQ(log.errorCount(), 3);
}

// Damage anywhere in a file with content: it is either noticed at open (moved aside) or the store
// really works; never a store that opens "fine" and then refuses every write.
TEST(KeyValueStoreTest, ADamagedFileIsMovedAsideOrStillWorks) {
    int movedAside = 0;
    const int files = 12;
    for (int n = 0; n < files; ++n) {
        testing_support::TempDir dir;
        const std::string path = dir.str() + "/save.db";
        {
            KeyValueStore s(path);
            // Declared after the store, so it ends first and its commit still has an open store to
            // go to.
            KeyValueStore::Batch batch(&s);
            for (int k = 0; k < 400; ++k)
                s.setString("key" + std::to_string(k), std::string(200, char('a' + k % 26)));
        }
        const auto size = std::filesystem::file_size(path);
        // Also keeps the unsigned size - 4096 - 200 below from wrapping round.
        ASSERT_GT(size, 8192u);
        {
            // Opening with both in and out keeps the content; out alone would truncate it. For a
            // size of 102296 the span is 98000, so file 0 is hit at 4096, file 6 at 53096 and file
            // 11 at 93929, with the 200 bytes always ending inside the file.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            // Past the header page, spread over the file.
            f.seekp(
                static_cast<std::streamoff>(4096 + (size - 4096 - 200) * static_cast<unsigned>(n) / files));
            f << std::string(200, '\x5a');
        }
        engine::LogCapture log;
        KeyValueStore s(path);
        if (!s.movedAside().empty()) {
            ++movedAside;
            EXPECT_TRUE(std::filesystem::exists(s.movedAside())) << "kept, not deleted";
            EXPECT_TRUE(log.hasError("integrity check") || log.hasError("malformed")) << n;
        }
        EXPECT_TRUE(s.setInt("current_level", 7)) << "file " << n << " opened but cannot be written";
        EXPECT_EQ(KeyValueStore(path).getInt("current_level"), 7) << n;
    }
    // Without this the test would pass even if no damage were ever noticed.
    EXPECT_GT(movedAside, 0);
}

TEST(KeyValueStoreTest, ARefusedWriteIsReportedButReadsBackAsWrittenForTheRun) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/save.db";
    KeyValueStore(path).setInt("current_level", 1);
    engine::LogCapture log;
    KeyValueStore s(path, KeyValueStore::Mode::QueryOnly);
    EXPECT_FALSE(s.setInt("current_level", 2));
    EXPECT_TRUE(log.hasError("writing 'current_level' failed"));
    EXPECT_EQ(s.getInt("current_level"), 2) << "what the game plays is what it reports";
    EXPECT_FALSE(s.setString("vumConfig", "{}"));
    EXPECT_EQ(s.getString("vumConfig"), "{}");
    EXPECT_EQ(KeyValueStore(path).getInt("current_level"), 1) << "the file itself was never changed";
}

// Writes of a batch reach the disk together in one commit, or (killed before its end) not at all.
TEST(KeyValueStoreTest, ABatchIsOneCommitAndAKillInsideItLeavesNoneOfIt) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/save.db";
    {
        KeyValueStore s(path);
        // Counts are compared with this starting value, so commits made while opening do not
        // matter.
        const int64_t before = s.commits();
        s.setInt("a", 1);
        EXPECT_EQ(s.commits(), before + 1);
        {
            KeyValueStore::Batch outer(&s);
            s.setInt("a", 2);
            {
                KeyValueStore::Batch inner(&s);
                s.setString("b", "x");
            }
            EXPECT_EQ(s.commits(), before + 1) << "nothing commits before the outermost batch ends";
        }
        EXPECT_EQ(s.commits(), before + 2);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore s(path);
        KeyValueStore::Batch batch(&s);
        s.setInt("a", 3);
        s.setString("b", "y");
        // The batch is still open here, and SIGKILL skips its destructor, so the commit at its end
        // never happens. The values expected below are those of the earlier batch.
        kill(getpid(), SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    KeyValueStore after(path);
    EXPECT_EQ(after.getInt("a"), 2);
    EXPECT_EQ(after.getString("b"), "x");
}

}  // namespace
