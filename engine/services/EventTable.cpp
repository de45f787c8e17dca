/*
 * Stores analytics events as rows of an SQLite table and reads them back. The constructor opens
 * the file, creates the table if needed and prepares one INSERT that append() reuses; if any of
 * these steps fails, the object ends up closed and keeps the reason for append() to log. close()
 * serves both that failure path and the destructor. readAll() needs no instance: it opens its own
 * read-only connection to the path it is given.
 */
#include "engine/services/EventTable.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics ("
    " id INTEGER PRIMARY KEY,"
    " time TEXT NOT NULL,"
    " event TEXT NOT NULL,"
    " parameter TEXT,"
    " value TEXT,"
    " attribution INTEGER NOT NULL DEFAULT 0)";

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text before returning, which is needed because
    // append() binds the temporary that now() returns.
    sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int index) {
    // A NULL column reads back as an empty string. The text is fetched before its byte count, so
    // that the count belongs to the UTF-8 form.
    const unsigned char* text = sqlite3_column_text(s, index);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(s, index)));
}

}  // namespace

EventTable::EventTable(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails; it carries the message and
        // must still be closed, which close() does below.
        openError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
    } else {
        sqlite3_busy_timeout(db_, 2000);
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
            char* err = nullptr;
            if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
                openError_ = err ? err : "error";
                sqlite3_free(err);
                break;
            }
        }
        // The INSERT can only be prepared once the table exists, so it waits for the schema and is
        // skipped after an earlier failure.
        if (openError_.empty() &&
            sqlite3_prepare_v2(db_,
                               "INSERT INTO analytics(time, event, parameter, value, attribution) "
                               "VALUES(?, ?, ?, ?, ?)",
                               -1, &insert_, nullptr) != SQLITE_OK)
            openError_ = sqlite3_errmsg(db_);
    }
    if (!openError_.empty()) {
        logError("analytics: cannot open the event table in ", path_, ": ", openError_);
        close();
    }
}

EventTable::~EventTable() {
    close();
}

void EventTable::close() {
    // The statement goes first, since sqlite3_close() refuses a connection with unfinalized
    // statements. Nulling both pointers lets the destructor call this again after the constructor
    // has already closed, and makes isOpen() false.
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool EventTable::append(const AnalyticsEvent& event) {
    if (!insert_) {
        logError("analytics: event '", event.name, "' not recorded: ", path_, " is not open (", openError_,
                 ")");
        return false;
    }
    sqlite3_reset(insert_);
    bindText(insert_, 1, now());
    bindText(insert_, 2, event.name);
    // Without a parameter both columns become NULL, and event.value is not stored even if it is
    // set.
    if (event.parameter.empty()) {
        sqlite3_bind_null(insert_, 3);
        sqlite3_bind_null(insert_, 4);
    } else {
        bindText(insert_, 3, event.parameter);
        bindText(insert_, 4, event.value);
    }
    sqlite3_bind_int(insert_, 5, event.attribution ? 1 : 0);
    int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE) {
        logError("analytics: event '", event.name, "' not recorded: ", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::vector<AnalyticsEvent> EventTable::readAll(const std::string& path, std::string* error) {
    std::vector<AnalyticsEvent> out;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return out;
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        fail(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT time, event, parameter, value, attribution FROM analytics ORDER BY id",
                           -1, &select, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        // A database the game has never reported to has no table yet: no events.
        if (why.find("no such table") == std::string::npos) fail(why);
        sqlite3_close(db);
        return out;
    }
    int rc;
    // SQLITE_DONE is the normal end; any other result that is not a row is an error, and the rows
    // read before it are still returned.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        AnalyticsEvent e;
        e.time = columnText(select, 0);
        e.name = columnText(select, 1);
        e.parameter = columnText(select, 2);
        e.value = columnText(select, 3);
        e.attribution = sqlite3_column_int(select, 4) != 0;
        out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return out;
}

std::string EventTable::now() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(t);
    // The milliseconds within the current second: a count of 1500007 gives 7, which %03d below
    // pads to "007". The fixed width keeps text order equal to time order.
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", buf, static_cast<int>(ms));
    return full;
}

}  // namespace engine
