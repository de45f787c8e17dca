#pragma once
// Persistent int and string values in one SQLite database file. A write that has returned is on
// disk (WAL journal, synchronous commits): killing the process right after loses nothing.
// A file that is not a database is moved aside (renamed, never deleted) and a fresh one started.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // Opens (or creates) the database at path. Throws std::runtime_error when even a fresh file
    // cannot be made (unwritable directory).
    explicit KeyValueStore(std::string path);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Never-written keys read 0 and "".
    int getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    const std::string& path() const { return path_; }
    // Where a damaged file was moved to at open, if one was.
    const std::string& movedAside() const { return movedAside_; }

private:
    // Empty on success, else why it failed.
    std::string open();
    bool prepare();
    void close();
    std::optional<std::string> readRaw(const std::string& key, bool wantInt, int* intOut) const;
    bool write(const std::string& key, const std::string* s, const int* i);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
};

// The game-wide store (like a phone's preferences), installed once at start.
class Prefs {
public:
    static void install(std::shared_ptr<KeyValueStore> store);
    static KeyValueStore* store();
    static int getInt(const std::string& key);
    static std::string getString(const std::string& key);
    static bool hasKey(const std::string& key);
    static void setInt(const std::string& key, int value);
    static void setString(const std::string& key, const std::string& value);
};

}  // namespace engine
