/*
 * Keeps typed values in one SQLite table behind an in-memory map. Construction opens, configures
 * and checks the file, and the kind of failure decides whether it is retried, moved aside, read
 * into a memory-only run or reported by an exception. Reads go through row(), which asks the file
 * once per key and remembers the answer; writes change the map first and then run a prepared
 * statement. Batches count their nesting so that the outermost one holds the transaction. Prefs
 * forwards to a single shared store and falls back to defaults when none is installed.
 */
#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// Schema: one table, a row per key; an int and a string column so each kind keeps its type.
static const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";
static const char* kGet = "SELECT int_value, text_value FROM kv WHERE key = ?";

KeyValueStore::KeyValueStore(std::string path, Mode mode)
    : KeyValueStore(std::move(path), mode, Patience{}) {}

KeyValueStore::KeyValueStore(std::string path, Mode mode, Patience patience)
    : path_(std::move(path)), mode_(mode), patience_(patience) {
    // An error from creating the folder is not looked at here: if the folder is still missing, the
    // open below fails as Unwritable and the store runs from memory.
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    Failure failed = openPatiently();
    // The handle must be closed before its files are renamed. The second open gets no further
    // rescue: if it also ends in Damaged, the switch below throws.
    if (failed.fault == Fault::Damaged) {
        close();
        moveAside(failed.why);
        failed = openPatiently();
    }
    switch (failed.fault) {
        case Fault::None:
            return;
        case Fault::Unwritable:
            close();
            openFromMemory(failed.why);
            return;
        case Fault::Busy:
        case Fault::Damaged:
            close();
            logError("store: cannot open ", path_, ": ", failed.why);
            throw std::runtime_error("store: cannot open " + path_ + ": " + failed.why);
    }
}

// Batches still open are wound down first, since closing the database inside a transaction would
// roll its writes back. With depth 2 the loop runs twice, and the second round commits.
KeyValueStore::~KeyValueStore() {
    while (batchDepth_ > 0) endBatch();
    close();
}

// Not a database (or damaged): keep the file for inspection, start fresh. A rename that fails is
// an error, never reported as done: a fresh file beside the old journal would mix the two.
void KeyValueStore::moveAside(const std::string& why) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The three files share one new base name so that the journal still belongs to its database:
    // "a.db" at second 1700000000 gives "a.db.damaged-1700000000" and
    // "a.db.damaged-1700000000-wal".
    const std::string to = path_ + ".damaged-" + std::to_string(stamp);
    bool moved = false;
    for (const char* side : {"", "-wal", "-shm"}) {
        std::error_code ec;
        const std::string from = path_ + side;
        // symlink_status looks at a link itself, so a link whose target is gone is still moved out
        // of the way.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, to + side, ec);
        if (ec) {
            logError("store: ", path_, " is damaged (", why, ") and cannot be moved aside: ", ec.message());
            throw std::runtime_error("store: cannot move damaged " + from + " aside: " + ec.message());
        }
        moved = true;
    }
    if (!moved) return;
    movedAside_ = to;
    logError("store: ", path_, " was not a readable database (", why, "); moved it to ", movedAside_,
             " and started a fresh one");
}

// The file (or its folder) takes no writes: read what it holds, keep every change in memory.
// A plain read-only open needs the journal's files to exist or be makeable; when they cannot be,
// the file is read as immutable.
void KeyValueStore::openFromMemory(const std::string& why) {
    // put_ and del_ stay null on this path, so write() and remove() change only the map and return
    // false; the cleared flag also keeps beginBatch() from starting a transaction.
    saving_ = false;
    std::string uri = "file:";
    // The path becomes part of a URI, where a raw '?' would begin the parameters. Other bytes are
    // written as two hex digits: a space, 0x20, gives 2 and 0, so "%20". The unsigned type keeps
    // bytes above 127 valid for isalnum and for the table index.
    for (unsigned char c : path_) {
        static const char* hex = "0123456789ABCDEF";
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    // The order matters: immutable makes SQLite skip locking and change detection, so it is tried
    // only after the ordinary read-only open has failed.
    const std::string readers[] = {uri + "?mode=ro", uri + "?immutable=1"};
    for (const std::string& reader : readers) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // Preparing kGet also proves that the kv table exists. A reader that fails any of the
        // three steps is closed before the next one reuses db_.
        if (sqlite3_open_v2(reader.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
            check().fault == Fault::None && sqlite3_prepare_v2(db_, kGet, -1, &get_, nullptr) == SQLITE_OK) {
            logError("store: ", path_, " cannot be written (", why,
                     "); playing the save it holds from memory: nothing is saved this run");
            return;
        }
        close();
    }
    logError("store: ", path_, " cannot be opened (", why,
             "); playing from memory with a fresh save: nothing is saved this run");
}

bool KeyValueStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    logError("store: '", sql, "' failed on ", path_, ": ", err ? err : sqlite3_errmsg(db_));
    // SQLite allocated the message, so it has to be released here; a null pointer is harmless.
    sqlite3_free(err);
    return false;
}

KeyValueStore::Failure KeyValueStore::failure(int rc) const {
    Failure f;
    f.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // Extended result codes keep the primary code in their low byte. SQLITE_BUSY_RECOVERY is 261,
    // and 261 & 0xff is 5, SQLITE_BUSY, so it is retried like a plain lock.
    switch (rc & 0xff) {
        case SQLITE_OK:
            f.fault = Fault::None;
            f.why.clear();
            break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            f.fault = Fault::Damaged;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            f.fault = Fault::Busy;
            break;
        default:  // full, I/O error, read-only, cannot open, no memory: the file may be sound
            f.fault = Fault::Unwritable;
            break;
    }
    return f;
}

// A file another program holds is tried again a few times, each waiting up to the busy timeout
// and as long again between tries.
KeyValueStore::Failure KeyValueStore::openPatiently() {
    Failure f;
    // At least one try is made even for a count of 0 or less; without it the untouched Failure
    // would report success with no database open. The defaults give three opens with two sleeps of
    // 2000 ms between them.
    const int tries = std::max(1, patience_.tries);
    for (int attempt = 1; attempt <= tries; ++attempt) {
        f = open();
        // Any failure other than Busy returns with the handle possibly still open, so the caller
        // must call close() before opening again.
        if (f.fault != Fault::Busy) return f;
        close();
        if (attempt == tries) break;
        logError("store: ", path_, " is in use by another program (", f.why, "); trying again (", attempt + 1,
                 " of ", tries, ")");
        // Some holds (an exclusive lock, a journal being recovered) fail at once, without the busy wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, patience_.waitMs)));
    }
    f.why += " (still in use after " + std::to_string(tries) + " tries; is another program holding it?)";
    return f;
}

KeyValueStore::Failure KeyValueStore::open() {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_busy_timeout(db_, std::max(0, patience_.waitMs));
    // SQLite reads the file lazily, so a file that is not a database may pass the open above and
    // be reported as Damaged only by the first statement in setUp().
    Failure f = setUp();
    if (f.fault != Fault::None) return f;
    f = check();
    if (f.fault != Fault::None) return f;
    // With query_only set, the step in write() fails, so the value stays in memory and the caller
    // gets false.
    if (mode_ == Mode::QueryOnly) {
        const int q = sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        if (q != SQLITE_OK) return failure(q);
    }
    return prepare() ? Failure{} : failure(sqlite3_errcode(db_));
}

KeyValueStore::Failure KeyValueStore::setUp() {
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema};
    for (const char* sql : setup) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        // A read-write open of a write-protected file can succeed by falling back to read-only, so
        // the handle is asked directly before the table is created.
        if (rc != SQLITE_OK) return failure(rc);
        // A journal mode that cannot be changed is answered, not failed: a write-protected file.
        if (sql == setup[0] && sqlite3_db_readonly(db_, "main") == 1) return failure(SQLITE_READONLY);
    }
    return {};
}

// The integrity check reads every page; its answer is one row "ok", or rows naming the damage.
KeyValueStore::Failure KeyValueStore::check() {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    Failure f;
    rc = sqlite3_step(q);
    // Only the first row is read, which is enough to tell sound from damaged. A failed step is
    // sorted by failure() before the finalize, so a lock met here remains Busy and is not taken
    // for damage.
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(q, 0);
        const std::string answer = text ? reinterpret_cast<const char*>(text) : "no answer";
        if (answer != "ok") f = Failure{Fault::Damaged, "integrity check: " + answer};
    } else {
        f = failure(rc);
    }
    sqlite3_finalize(q);
    return f;
}

// Statements prepared before a failing one remain in their members for close() to finalize. The
// upsert sets both value columns, so storing an int over a string clears the string.
bool KeyValueStore::prepare() {
    return sqlite3_prepare_v2(db_, kGet, -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO kv(key, int_value, text_value) VALUES(?, ?, ?) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = "
                              "excluded.text_value",
                              -1, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?", -1, &del_, nullptr) == SQLITE_OK;
}

// Statements go first because sqlite3_close refuses while any are unfinalized. Nulling the
// pointers lets this run on a half-opened store and more than once.
void KeyValueStore::close() {
    for (sqlite3_stmt** s : {&get_, &put_, &del_}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Absent keys are remembered too, as an empty optional, so they are not looked up again. The
// returned reference survives inserts of other keys because map nodes do not move, but a write to
// the same key changes what it refers to.
const std::optional<KeyValueStore::Row>& KeyValueStore::row(const std::string& key) const {
    auto it = memory_.find(key);
    if (it != memory_.end()) return it->second;
    std::optional<Row> out;
    if (get_) {
        sqlite3_reset(get_);
        sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            Row r;
            // A NULL column would read as 0, so the type is tested to keep "no int" apart from a
            // stored 0.
            if (sqlite3_column_type(get_, 0) != SQLITE_NULL) r.i = sqlite3_column_int64(get_, 0);
            if (sqlite3_column_type(get_, 1) != SQLITE_NULL) {
                const unsigned char* text = sqlite3_column_text(get_, 1);
                r.s = std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
            }
            // The row is cached afterwards, so this is logged once per key; getInt() repeats the
            // range test and returns 0, for example for 3000000000.
            if (r.i && (*r.i < std::numeric_limits<int>::min() || *r.i > std::numeric_limits<int>::max()))
                logError("store: '", key, "' holds ", *r.i, ", beyond an int; read as never written");
            out = std::move(r);
        }
        // Resetting ends the read, which would otherwise keep a snapshot of the database open.
        sqlite3_reset(get_);
    }
    return memory_.emplace(key, std::move(out)).first->second;
}

int KeyValueStore::getInt(const std::string& key) const {
    const auto& r = row(key);
    if (!r || !r->i) return 0;
    if (*r->i < std::numeric_limits<int>::min() || *r->i > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*r->i);
}

std::string KeyValueStore::getString(const std::string& key) const {
    const auto& r = row(key);
    return r && r->s ? *r->s : std::string();
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return row(key).has_value();
}

// Callers pass exactly one of s and i; the null one becomes a NULL column. The whole Row is
// replaced in memory, matching the upsert.
bool KeyValueStore::write(const std::string& key, const std::string* s, const int* i) {
    Row r;
    if (i) r.i = *i;
    if (s) r.s = *s;
    memory_[key] = std::move(r);
    if (!put_) return false;
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (i)
        sqlite3_bind_int(put_, 2, *i);
    else
        sqlite3_bind_null(put_, 2);
    if (s)
        sqlite3_bind_text(put_, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(put_, 3);
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE) {
        logError("store: writing '", key, "' failed: ", sqlite3_errmsg(db_));
        return false;
    }
    // Inside an open batch the commit is counted by endBatch(). If BEGIN failed, batchOpen_ is
    // false and this write has committed by itself.
    if (!batchOpen_) ++commits_;
    return true;
}

bool KeyValueStore::setInt(const std::string& key, int value) {
    return write(key, nullptr, &value);
}
bool KeyValueStore::setString(const std::string& key, const std::string& value) {
    return write(key, &value, nullptr);
}

bool KeyValueStore::remove(const std::string& key) {
    // The key is marked absent, not erased: after an erase, row() would ask the file again and
    // bring the old value back if the delete below failed.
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
    // The depth grows even when no transaction starts, so that each endBatch() has its match.
    // IMMEDIATE takes the write lock now, so a lock held elsewhere shows up here and not at the
    // first write.
    if (batchDepth_++ > 0 || !db_ || !saving_) return;
    batchOpen_ = exec("BEGIN IMMEDIATE");
}

void KeyValueStore::endBatch() {
    // An unmatched call at depth 0 is ignored, and going from 2 to 1 returns early; only the step
    // from 1 to 0 reaches COMMIT.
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
// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::shared_ptr<KeyValueStore>& installed() {
    static std::shared_ptr<KeyValueStore> s;
    return s;
}
}  // namespace

void Prefs::install(std::shared_ptr<KeyValueStore> store) {
    installed() = std::move(store);
}
// The raw pointer carries no ownership: installing another store may destroy this one, so it
// should not be kept across install().
KeyValueStore* Prefs::store() {
    return installed().get();
}

int Prefs::getInt(const std::string& key) {
    return store() ? store()->getInt(key) : 0;
}
std::string Prefs::getString(const std::string& key) {
    return store() ? store()->getString(key) : std::string();
}
bool Prefs::hasKey(const std::string& key) {
    return store() && store()->hasKey(key);
}

void Prefs::setInt(const std::string& key, int value) {
    if (!store()) {
        logError("store: no store installed; '", key, "' not saved");
        return;
    }
    // The result is dropped here; a step that fails is logged by write(), and the new value reads
    // back from memory.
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
