/*
 * Keeps int and string values in a SQLite table behind an in-memory map. Reads go through row(),
 * which asks the file once per key and remembers the result, absent keys included; writes change
 * the map first and the file second. The constructor opens, checks and prepares the database, and
 * after a failure moves the file aside and tries once more. Batches count their nesting, and the
 * outermost pair becomes the transaction. Prefs forwards to one installed store and reads zero or
 * empty without one.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Schema: one table, a row per key; an int and a string column so each kind keeps its type.
static const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";

KeyValueStore::KeyValueStore(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    // An error here is not reported by itself: if the directory is unusable, open() fails next and
    // gives the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string why = open();
    if (why.empty()) return;
    // open() can fail with the connection and some statements already made; they are released
    // before the files are renamed.
    close();
    moveAside(why);
    why = open();
    if (!why.empty()) {
        close();
        logError("store: cannot create ", path_, ": ", why);
        throw std::runtime_error("store: cannot create " + path_ + ": " + why);
    }
}

// Ends batches still open, because closing the connection with a transaction pending would roll
// its writes back.
KeyValueStore::~KeyValueStore() {
    while (batchDepth_ > 0) endBatch();
    close();
}

// Not a database (or damaged): keep the file for inspection, start fresh. A rename that fails is
// an error, never reported as done: a fresh file beside the old journal would mix the two.
void KeyValueStore::moveAside(const std::string& why) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The side files get the same new base name, such as "kv.db.damaged-100" and
    // "kv.db.damaged-100-wal", so SQLite can still pair the journal with its database.
    movedAside_ = path_ + ".damaged-" + std::to_string(stamp);
    for (const char* side : {"", "-wal", "-shm"}) {
        std::error_code ec;
        const std::string from = path_ + side;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, movedAside_ + side, ec);
        if (ec) {
            logError("store: ", path_, " is damaged (", why, ") and cannot be moved aside: ", ec.message());
            throw std::runtime_error("store: cannot move damaged " + from + " aside: " + ec.message());
        }
    }
    logError("store: ", path_, " was not a readable database (", why, "); moved it to ", movedAside_,
             " and started a fresh one");
}

bool KeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    logError("store: '", sql, "' failed on ", path_, ": ", err ? err : sqlite3_errmsg(db_));
    sqlite3_free(err);
    return false;
}

std::string KeyValueStore::open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? sqlite3_errmsg(db_) : "out of memory";
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema};
    for (const char* sql : setup) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : "error";
            sqlite3_free(err);
            return why;
        }
    }
    std::string damage = check();
    if (!damage.empty()) return damage;
    // Comes after the setup statements, since a new file still needs its table created.
    if (mode_ == Mode::QueryOnly && sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    return prepare() ? std::string() : std::string(sqlite3_errmsg(db_));
}

// The integrity check reads every page; its answer is one row "ok", or rows naming the damage.
std::string KeyValueStore::check() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
    std::string answer;
    int rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(q, 0);
        // Copied into a string here because the column text dies with the statement. The first row
        // is enough: it is either "ok" or the first damage found.
        answer = text ? reinterpret_cast<const char*>(text) : "no answer";
    } else {
        answer = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(q);
    return answer == "ok" ? std::string() : "integrity check: " + answer;
}

// Compiles the three statements once for reuse with new bindings. The chain stops at the first
// failure, so the message open() reads belongs to that statement, and the later pointers stay null
// for close() to skip.
bool KeyValueStore::prepare() {
    return sqlite3_prepare_v2(db_, "SELECT int_value, text_value FROM kv WHERE key = ?", -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT INTO kv(key, int_value, text_value) VALUES(?, ?, ?) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value",
                              -1, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?", -1, &del_, nullptr) == SQLITE_OK;
}

void KeyValueStore::close() {
    // Statements go before the connection, which sqlite3_close refuses to close while any remain.
    // The pointers are nulled so that a later open() or close() starts from a clean state.
    for (sqlite3_stmt** s : {&get_, &put_, &del_}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns a reference into memory_, which stays valid as other keys are added, but a later write
// to the same key changes what it shows. An empty optional is remembered as well, so a missing key
// costs one query. Changes made to the file by others are not seen once a key is in memory.
const std::optional<KeyValueStore::Row>& KeyValueStore::row(const std::string& key) const {
    auto it = memory_.find(key);
    if (it != memory_.end()) return it->second;
    std::optional<Row> out;
    if (get_) {
        sqlite3_reset(get_);
        sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            Row r;
            if (sqlite3_column_type(get_, 0) != SQLITE_NULL) r.i = sqlite3_column_int64(get_, 0);
            if (sqlite3_column_type(get_, 1) != SQLITE_NULL) {
                const unsigned char* text = sqlite3_column_text(get_, 1);
                // The length comes from the column, so text with embedded zero bytes is read
                // whole.
                r.s = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
            }
            // Logged once per key, since the row is in memory afterwards.
            if (r.i && (*r.i < std::numeric_limits<int>::min() || *r.i > std::numeric_limits<int>::max()))
                logError("store: '", key, "' holds ", *r.i, ", beyond an int; read as never written");
            out = std::move(r);
        }
        // Ends the read; a statement left on its row would hold its read transaction open.
        sqlite3_reset(get_);
    }
    return memory_.emplace(key, std::move(out)).first->second;
}

int KeyValueStore::getInt(const std::string& key) const {
    const auto& r = row(key);
    if (!r || !r->i) return 0;
    // Returns 0 instead of letting the cast wrap: 3000000000 is above 2147483647 and would turn
    // into -1294967296.
    if (*r->i < std::numeric_limits<int>::min() || *r->i > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*r->i);
}

std::string KeyValueStore::getString(const std::string& key) const {
    const auto& r = row(key);
    return r && r->s ? *r->s : std::string();
}

bool KeyValueStore::hasKey(const std::string& key) const { return row(key).has_value(); }

// The setters pass exactly one of s and i, and the other column becomes null. Writing a string
// over an int therefore drops the int, and getInt() then gives 0.
bool KeyValueStore::write(const std::string& key, const std::string* s, const int* i) {
    Row r;
    if (i) r.i = *i;
    if (s) r.s = *s;
    memory_[key] = std::move(r);
    if (!put_) return false;
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (i) sqlite3_bind_int(put_, 2, *i); else sqlite3_bind_null(put_, 2);
    if (s) sqlite3_bind_text(put_, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(put_, 3);
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE) {
        logError("store: writing '", key, "' failed: ", sqlite3_errmsg(db_));
        return false;
    }
    // Inside an open transaction the write is not yet a commit; endBatch() counts the whole group
    // as one.
    if (!batchOpen_) ++commits_;
    return true;
}

bool KeyValueStore::setInt(const std::string& key, int value) { return write(key, nullptr, &value); }
bool KeyValueStore::setString(const std::string& key, const std::string& value) { return write(key, &value, nullptr); }

bool KeyValueStore::remove(const std::string& key) {
    // Stores an empty optional instead of erasing the entry; otherwise row() would fetch the old
    // value again if the delete failed.
    memory_[key] = std::nullopt;
    if (!del_) return false;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(del_);
    sqlite3_reset(del_);
    if (rc != SQLITE_DONE) return false;
    if (!batchOpen_) ++commits_;
    return true;
}

void KeyValueStore::beginBatch() {
    // The depth grows even when no transaction starts, so each endBatch() still has its match.
    // IMMEDIATE takes the write lock at once, so a busy database shows up here and not halfway
    // through the group. If it fails, batchOpen_ stays false and the writes commit one by one.
    if (batchDepth_++ > 0 || !db_) return;
    batchOpen_ = exec("BEGIN IMMEDIATE");
}

void KeyValueStore::endBatch() {
    // With two nested batches the inner end lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and commits.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) return;
    batchOpen_ = false;
    if (exec("COMMIT")) {
        ++commits_;
        return;
    }
    // A failed write may have ended the transaction already; what is left of it goes, the memory keeps all.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

KeyValueStore::Batch::Batch(KeyValueStore* store) : store_(store) {
    if (store_) store_->beginBatch();
}

KeyValueStore::Batch::~Batch() {
    if (store_) store_->endBatch();
}

namespace {
std::shared_ptr<KeyValueStore>& installed() {
    static std::shared_ptr<KeyValueStore> s;
    return s;
}
}  // namespace

// Drops the reference to the former store. A Prefs::Batch holds a plain pointer to the store it
// began on, so that store has to outlive it.
void Prefs::install(std::shared_ptr<KeyValueStore> store) { installed() = std::move(store); }
KeyValueStore* Prefs::store() { return installed().get(); }

int Prefs::getInt(const std::string& key) { return store() ? store()->getInt(key) : 0; }
std::string Prefs::getString(const std::string& key) { return store() ? store()->getString(key) : std::string(); }
bool Prefs::hasKey(const std::string& key) { return store() && store()->hasKey(key); }

void Prefs::setInt(const std::string& key, int value) {
    if (!store()) {
        logError("store: no store installed; '", key, "' not saved");
        return;
    }
    store()->setInt(key, value);
}

void Prefs::setString(const std::string& key, const std::string& value) {
    if (!store()) {
        logError("store: no store installed; '", key, "' not saved");
        return;
    }
    store()->setString(key, value);
}

}  // namespace engine
