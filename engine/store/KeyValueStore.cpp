#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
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

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string why = open();
    if (why.empty()) return;
    // Not a database (or damaged): keep the file for inspection, start fresh.
    close();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    movedAside_ = path_ + ".damaged-" + std::to_string(stamp);
    fs::rename(path_, movedAside_, ec);
    for (const char* side : {"-wal", "-shm"}) {
        if (fs::exists(path_ + side, ec)) fs::rename(path_ + side, movedAside_ + side, ec);
    }
    if (ec) {
        logError("store: cannot move damaged ", path_, " aside: ", ec.message());
        throw std::runtime_error("store: cannot move damaged " + path_ + " aside");
    }
    logError("store: ", path_, " was not a readable database (", why, "); moved it to ", movedAside_,
             " and started a fresh one");
    why = open();
    if (!why.empty()) {
        close();
        logError("store: cannot create ", path_, ": ", why);
        throw std::runtime_error("store: cannot create " + path_ + ": " + why);
    }
}

KeyValueStore::~KeyValueStore() { close(); }

std::string KeyValueStore::open() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_busy_timeout(db_, 2000);
    // quick_check reads the file: a non-database fails here rather than at the first write.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema, "PRAGMA quick_check"};
    for (const char* sql : setup) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string why = err ? err : "error";
            sqlite3_free(err);
            return why;
        }
    }
    return prepare() ? std::string() : std::string(sqlite3_errmsg(db_));
}

bool KeyValueStore::prepare() {
    return sqlite3_prepare_v2(db_, "SELECT int_value, text_value FROM kv WHERE key = ?", -1, &get_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT INTO kv(key, int_value, text_value) VALUES(?, ?, ?) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value",
                              -1, &put_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?", -1, &del_, nullptr) == SQLITE_OK;
}

void KeyValueStore::close() {
    for (sqlite3_stmt** s : {&get_, &put_, &del_}) {
        if (*s) sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<std::string> KeyValueStore::readRaw(const std::string& key, bool wantInt, int* intOut) const {
    if (!get_) return std::nullopt;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(get_) == SQLITE_ROW) {
        if (wantInt) {
            if (sqlite3_column_type(get_, 0) != SQLITE_NULL) {
                *intOut = sqlite3_column_int(get_, 0);
                out = std::string();
            }
        } else if (sqlite3_column_type(get_, 1) != SQLITE_NULL) {
            const unsigned char* text = sqlite3_column_text(get_, 1);
            out = std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
        }
    }
    sqlite3_reset(get_);
    return out;
}

int KeyValueStore::getInt(const std::string& key) const {
    int v = 0;
    return readRaw(key, true, &v) ? v : 0;
}

std::string KeyValueStore::getString(const std::string& key) const { return readRaw(key, false, nullptr).value_or(""); }

bool KeyValueStore::hasKey(const std::string& key) const {
    if (!get_) return false;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

bool KeyValueStore::write(const std::string& key, const std::string* s, const int* i) {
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
    return true;
}

bool KeyValueStore::setInt(const std::string& key, int value) { return write(key, nullptr, &value); }
bool KeyValueStore::setString(const std::string& key, const std::string& value) { return write(key, &value, nullptr); }

bool KeyValueStore::remove(const std::string& key) {
    if (!del_) return false;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(del_);
    sqlite3_reset(del_);
    return rc == SQLITE_DONE;
}

namespace {
std::shared_ptr<KeyValueStore>& installed() {
    static std::shared_ptr<KeyValueStore> s;
    return s;
}
}  // namespace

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
