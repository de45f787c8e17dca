/*
 * Keeps notification channels and notifications in an SQLite file. The constructor opens the
 * connection and creates both tables, so every later method can prepare its SQL straight away.
 * Each query goes through Statement, which turns a failed prepare or step into std::runtime_error
 * and finalises itself. A row starts with displayed = 0 and markDisplayed sets it to 1;
 * removeScheduled and removeDisplayed each delete one side of that flag. readAll uses a read-only
 * connection of its own and shares select with all().
 */
#include "engine/services/NotificationTable.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Fields.h"

namespace engine {
namespace {

// IF NOT EXISTS lets these run on every open. A table already in the file keeps its old columns,
// so editing a column here does not change existing databases. The constructor names the entries
// by index, so a new one has to be listed there as well.
const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS notification_channels ("
    " id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, description TEXT NOT NULL,"
    " importance INTEGER NOT NULL, options TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notifications ("
    " id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL,"
    " due INTEGER NOT NULL, displayed INTEGER NOT NULL DEFAULT 0, display_id INTEGER)",
};

// One prepared statement; binds by position, finalised on every path.
class Statement {
public:
    // When prepare fails, SQLite leaves s_ null, so throwing here, which skips the destructor,
    // leaks no statement.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) fail("prepare");
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Bind positions count from 1, while the column readers count from 0. SQLITE_TRANSIENT makes
    // SQLite take its own copy of the bytes, so v need not outlive the call.
    Statement& text(int i, const std::string& v) {
        sqlite3_bind_text(s_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Statement& null(int i) {
        sqlite3_bind_null(s_, i);
        return *this;
    }
    // True while there is a row.
    bool step() {
        // A write without RETURNING gives SQLITE_DONE at once, so false here means finished, not
        // failed; failure throws.
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail("step");
        return false;
    }
    std::string columnText(int i) const {
        // The text is fetched before its byte count because the fetch may convert the value, and
        // the count must belong to the converted form. NULL becomes an empty string.
        const unsigned char* t = sqlite3_column_text(s_, i);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               static_cast<size_t>(sqlite3_column_bytes(s_, i)))
                 : std::string();
    }
    int64_t columnInt(int i) const { return sqlite3_column_int64(s_, i); }
    bool columnNull(int i) const { return sqlite3_column_type(s_, i) == SQLITE_NULL; }

private:
    // readAll searches this message for SQLite's "no such table", so the errmsg text has to stay
    // in it.
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("notifications: ") + what + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// Drops the fraction: a time 12.9 s after the epoch is stored as 12, so a due time read back can
// be up to a second earlier than the one given.
int64_t toSeconds(SystemTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

NotificationTable::NotificationTable(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path_).parent_path();
    // A failure here is left in ec and not reported; a directory that is still missing makes the
    // open below fail, and that throws.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and the message is read
        // from it; a null handle means it could not be allocated.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    } else {
        sqlite3_busy_timeout(db_, 2000);
        for (const char* sql :
             {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema[0], kSchema[1]}) {
            char* err = nullptr;
            if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
                error = err ? err : "error";
                sqlite3_free(err);
                break;
            }
        }
    }
    // A throwing constructor never reaches the destructor, so the handle is closed here. The
    // message was copied into a string first, since SQLite's own text goes with the connection.
    if (!error.empty()) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("notifications: cannot open " + path_ + ": " + error);
    }
}

NotificationTable::~NotificationTable() {
    sqlite3_close(db_);
}

void NotificationTable::putChannel(const NotificationChannel& c) {
    Json options = {{"canBypassDnd", c.canBypassDnd},
                    {"canShowBadge", c.canShowBadge},
                    {"enableLights", c.enableLights},
                    {"enableVibration", c.enableVibration},
                    {"lockScreenVisibility", c.lockScreenVisibility},
                    {"vibrationPattern", c.vibrationPattern}};
    // A known id is updated in place, so repeating a channel overwrites its other columns and
    // never adds a second row.
    Statement(
        db_,
        "INSERT INTO notification_channels(id, name, description, importance, options) VALUES(?, ?, ?, ?, ?)"
        " ON CONFLICT(id) DO UPDATE SET name = excluded.name, description = excluded.description,"
        " importance = excluded.importance, options = excluded.options")
        .text(1, c.id)
        .text(2, c.name)
        .text(3, c.description)
        .integer(4, c.importance)
        .text(5, options.dump())
        .step();
}

bool NotificationTable::hasChannel(const std::string& id) const {
    return Statement(db_, "SELECT 1 FROM notification_channels WHERE id = ?").text(1, id).step();
}

int NotificationTable::insert(const std::string& channel, const Notification& n) {
    Statement(db_, "INSERT INTO notifications(channel, title, text, due) VALUES(?, ?, ?, ?)")
        .text(1, channel)
        .text(2, n.title)
        .text(3, n.text)
        .integer(4, toSeconds(n.fireTime))
        .step();
    // id is an INTEGER PRIMARY KEY and thus the rowid itself, which SQLite remembers per
    // connection.
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

// An id without a row changes nothing and raises no error.
void NotificationTable::markDisplayed(int id, std::optional<uint32_t> displayId) {
    Statement s(db_, "UPDATE notifications SET displayed = 1, display_id = ? WHERE id = ?");
    if (displayId)
        s.integer(1, *displayId);
    else
        s.null(1);
    s.integer(2, id).step();
}

std::vector<uint32_t> NotificationTable::removeDisplayed() {
    std::vector<uint32_t> ids;
    // With displayed rows holding the ids 7, NULL and 9, all three are deleted and {7, 9} is
    // returned.
    Statement s(db_, "DELETE FROM notifications WHERE displayed = 1 RETURNING display_id");
    while (s.step())
        if (!s.columnNull(0)) ids.push_back(static_cast<uint32_t>(s.columnInt(0)));
    return ids;
}

void NotificationTable::removeScheduled() {
    Statement(db_, "DELETE FROM notifications WHERE displayed = 0").step();
}

std::vector<StoredNotification> NotificationTable::select(sqlite3* db) {
    std::vector<StoredNotification> out;
    // Equal due times fall back to the id, which keeps the order fixed between reads.
    Statement s(db, "SELECT id, channel, title, text, due, displayed FROM notifications ORDER BY due, id");
    while (s.step()) {
        StoredNotification n;
        n.id = static_cast<int>(s.columnInt(0));
        n.channel = s.columnText(1);
        n.title = s.columnText(2);
        n.text = s.columnText(3);
        n.due = SystemTime(std::chrono::seconds(s.columnInt(4)));
        n.displayed = s.columnInt(5) != 0;
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<StoredNotification> NotificationTable::all() const {
    return select(db_);
}

std::vector<StoredNotification> NotificationTable::readAll(const std::string& path, std::string* error) {
    std::error_code ec;
    // A read-only open does not create the file and would report an error, so a missing one is
    // answered beforehand.
    if (!std::filesystem::exists(path, ec)) return {};
    sqlite3* db = nullptr;
    std::vector<StoredNotification> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 2000);
    // Catching here makes sure the connection is closed below; when select throws, out stays
    // empty.
    try {
        out = select(db);
    } catch (const std::runtime_error& e) {
        // A database the game never scheduled in has no table yet: nothing pending.
        if (error && std::string(e.what()).find("no such table") == std::string::npos) *error = e.what();
    }
    sqlite3_close(db);
    return out;
}

}  // namespace engine
