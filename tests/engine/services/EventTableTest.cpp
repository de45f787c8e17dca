// The desktop analytics and attribution services over the event table of the game database.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/services/DatabaseAnalytics.h"
#include "engine/services/DatabaseAttribution.h"
#include "engine/services/EventTable.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::AnalyticsEvent;
using engine::EventTable;

// Runs SQL on a connection of its own, beside the one the table holds. It returns void because
// ASSERT needs that. On success err stays null, which sqlite3_free accepts.
void exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

TEST(EventTableTest, EventsLandInOrderWithTheirColumnsNextToTheStore) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/chompcity.db";
    engine::KeyValueStore store(path);  // the same file, its own connection
    // Analytics and attribution share this one table, so their events form a single sequence in
    // the order of the calls.
    auto table = std::make_shared<EventTable>(path);
    engine::DatabaseAnalytics analytics(table);
    engine::DatabaseAttribution attribution(table);
    attribution.init("dev-key", "");
    // Needed before the first sendEvent, since an event sent before the start is dropped.
    attribution.start();

    analytics.logEvent("Play_12");
    // Written between two events on purpose, so that the two connections to the same file take
    // turns.
    store.setInt("current_level", 12);
    analytics.logEvent("Play", "Level", "12");
    attribution.sendEvent("show_inter", "af_currency", "USD");
    analytics.logEvent("Play_Monster", "Monster", "0");

    // The times are left empty because they cannot be foretold; the comparison passes all the
    // same, so it does not look at them. The last field is true just for the event sent through
    // attribution.
    const std::vector<AnalyticsEvent> expected = {{{}, "Play_12", "", "", false},
                                                  {{}, "Play", "Level", "12", false},
                                                  {{}, "show_inter", "af_currency", "USD", true},
                                                  {{}, "Play_Monster", "Monster", "0", false}};
    const std::vector<AnalyticsEvent> stored = EventTable::readAll(path);
    EXPECT_EQ(stored, expected);
    for (const AnalyticsEvent& e : stored) {
        // Ten characters of date, the T, twelve of time down to the milliseconds and the Z make
        // 24.
        ASSERT_EQ(e.time.size(), 24u) << e.time;  // 2026-12-23T11:55:14.123Z
        EXPECT_EQ(e.time[10], 'T');
        EXPECT_EQ(e.time.back(), 'Z');
    }
    // With a fixed width, comparing the text compares the times. Equal is allowed because both
    // events may fall in the same millisecond.
    EXPECT_LE(stored.front().time, stored.back().time);
    EXPECT_EQ(store.getInt("current_level"), 12) << "the store's table is untouched";
}

TEST(EventTableTest, ParametersAreDataNeverSql) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/chompcity.db";
    auto table = std::make_shared<EventTable>(path);
    engine::DatabaseAnalytics analytics(table);
    // Pasted into a statement, the first quote would end the literal and the rest would drop the
    // table. The characters beyond ASCII check that the text comes back byte for byte.
    const std::string nasty = "x', 'y'); DROP TABLE analytics; -- \"quoted\" 小明";
    analytics.logEvent("Load_Inter_Error", "LoadError", nasty);
    analytics.logEvent("it's", "a \"name\"", "");
    const auto stored = EventTable::readAll(path);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].value, nasty);
    EXPECT_EQ(stored[1].name, "it's");
    EXPECT_EQ(stored[1].parameter, "a \"name\"");
}

TEST(EventTableTest, ATableThatRefusesWritesReportsAnErrorLinePerEvent) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/chompcity.db";
    auto table = std::make_shared<EventTable>(path);
    // The trigger needs the table to exist, so it is added after EventTable has created it. It
    // aborts each insert, and its message must turn up in the log line.
    exec(path,
         "CREATE TRIGGER refuse BEFORE INSERT ON analytics BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    engine::DatabaseAnalytics analytics(table);
    // Keeps the expected errors out of the test output; the capture still receives them.
    engine::Log::setQuiet(true);
    engine::LogCapture log;
    analytics.logEvent("Play_1");
    analytics.logEvent("Play", "Level", "1");
    engine::Log::setQuiet(false);
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.hasError("'Play_1' not recorded: disk says no")) << log.errors();
    EXPECT_TRUE(EventTable::readAll(path).empty());
}

TEST(EventTableTest, ADatabaseThatCannotBeOpenedReportsInsteadOfCrashing) {
    testing_support::TempDir dir;
    // A directory where the file should be.
    const std::string path = dir.str() + "/chompcity.db";
    // SQLite cannot open a directory as a database, which makes the failure certain on each run.
    std::filesystem::create_directories(path);
    engine::Log::setQuiet(true);
    // Starts before the table is made, because the failure to open is logged by its constructor.
    engine::LogCapture log;
    auto table = std::make_shared<EventTable>(path);
    engine::DatabaseAnalytics analytics(table);
    analytics.logEvent("Play_1");
    engine::Log::setQuiet(false);
    EXPECT_FALSE(table->isOpen());
    EXPECT_TRUE(log.hasError("cannot open the event table")) << log.errors();
    EXPECT_TRUE(log.hasError("'Play_1' not recorded")) << log.errors();
}

TEST(EventTableTest, ReadingAMissingFileOrAFreshStoreGivesNoEvents) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_TRUE(EventTable::readAll(dir.str() + "/none.db", &error).empty());
    EXPECT_EQ(error, "");
    { engine::KeyValueStore store(dir.str() + "/chompcity.db"); }
    // The file now exists, made by the store, but holds no event table yet.
    EXPECT_TRUE(EventTable::readAll(dir.str() + "/chompcity.db", &error).empty());
    EXPECT_EQ(error, "") << "no table yet is not an error";
}

TEST(EventTableTest, CollectionOffAndAttributionBeforeStartRecordNothing) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/chompcity.db";
    auto table = std::make_shared<EventTable>(path);
    engine::DatabaseAnalytics analytics(table);
    engine::DatabaseAttribution attribution(table);
    analytics.setCollectionEnabled(false);
    analytics.logEvent("Play_1");
    engine::Log::setQuiet(true);
    engine::LogCapture log;
    // Neither init nor start was called, so the event is dropped with an error line.
    attribution.sendEvent("show_inter", "af_currency", "USD");
    engine::Log::setQuiet(false);
    EXPECT_TRUE(log.hasError("'show_inter' dropped")) << log.errors();
    EXPECT_TRUE(EventTable::readAll(path).empty());
    analytics.setCollectionEnabled(true);
    analytics.logEvent("Play_2");
    // Only Play_2 is there: an event logged while collection was off is not saved up for later.
    ASSERT_EQ(EventTable::readAll(path).size(), 1u);
}

}  // namespace
