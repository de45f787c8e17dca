#pragma once
// Persistent int and string values in one SQLite database file. A write that has returned is on
// disk (WAL journal, synchronous commits): killing the process right after loses nothing.
// Only a file that SQLite reports damaged (corrupt, not a database, a failed integrity check) is
// moved aside (renamed, never deleted) and a fresh one started. A file another program holds locked
// is waited for and tried again; one that cannot be written (full disk, I/O error, write-protected
// file or folder) is read as it is and played from memory: nothing is saved that run, and the log
// says so once.
//
// The values live in memory too: the file is a write-through copy. A write the disk refuses (a full
// or write-protected disk) is logged and reported as false, but the value still reads back as written
// for the rest of the run, so the game never plays one thing and reports another.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    enum class Mode {
        ReadWrite,
        // Reads the file but never changes it (inspection; a write-protected disk in tests).
        QueryOnly,
    };

    // How long a file locked by another program is waited for: each try waits up to `wait`.
    struct Patience {
        int waitMs = 2000;
        int tries = 3;
    };

    // Opens (or creates) the database at path. Throws std::runtime_error when the file stays
    // locked through every try, or a damaged file cannot be moved aside.
    explicit KeyValueStore(std::string path, Mode mode = Mode::ReadWrite);
    KeyValueStore(std::string path, Mode mode, Patience patience);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Never-written keys read 0 and "". An int stored beyond an int's range reads as never written.
    int getInt(const std::string& key) const;
    std::string getString(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // False when the disk refused the write (the value is still kept in memory).
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    // Groups writes into one commit: nothing of the group reaches the disk until the outermost
    // Batch ends, and then all of it does at once. Nests.
    class Batch {
    public:
        explicit Batch(KeyValueStore* store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore* store_;
    };

    const std::string& path() const { return path_; }
    // Where a damaged file was moved to at open, if one was.
    const std::string& movedAside() const { return movedAside_; }
    // False when the file could not be opened for writing: values live in memory only this run.
    bool saving() const { return saving_; }
    // How many commits reached the disk since open: a plain write outside a batch is one, a batch one.
    int64_t commits() const { return commits_; }

private:
    struct Row {
        std::optional<int64_t> i;
        std::optional<std::string> s;
    };

    // What stopped an open: damage is moved aside, a lock waited for, anything else played from memory.
    enum class Fault { None, Damaged, Busy, Unwritable };
    struct Failure {
        Fault fault = Fault::None;
        std::string why;
    };
    Failure open();
    Failure openPatiently();
    Failure setUp();
    Failure check();
    Failure failure(int rc) const;
    bool prepare();
    void close();
    void moveAside(const std::string& why);
    void openFromMemory(const std::string& why);
    // The row for key, from memory or else from the file; none when the key was never written.
    const std::optional<Row>& row(const std::string& key) const;
    bool write(const std::string& key, const std::string* s, const int* i);
    bool exec(const char* sql);
    void beginBatch();
    void endBatch();

    std::string path_;
    Mode mode_;
    Patience patience_;
    std::string movedAside_;
    bool saving_ = true;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    mutable std::map<std::string, std::optional<Row>> memory_;
    int batchDepth_ = 0;
    bool batchOpen_ = false;
    int64_t commits_ = 0;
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

    // One logical change of several keys: a single commit of the installed store (see
    // KeyValueStore::Batch); does nothing without a store.
    class Batch {
    public:
        Batch() : batch_(store()) {}

    private:
        KeyValueStore::Batch batch_;
    };
};

}  // namespace engine
