// The store at start under faults of its file: only a damaged file is moved aside; a locked one
// is waited for; a full, failing or write-protected one plays the save it holds from memory. Each
// case opens the store in a child process (a disk fault is a VFS of the child's own, a
// write-protected folder needs a user that is not root) and reports what it found.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// A VFS over the default one whose writes, truncations and shared-memory maps fail with one code:
// a full disk or a failing one, as SQLite sees them.
namespace failing {
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_vfs* realVfs = nullptr;
int failCode = SQLITE_OK;
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const sqlite3_io_methods* m(sqlite3_file* f) {
    return real(f)->pMethods;
}

const sqlite3_io_methods methods = {
    3,
    [](sqlite3_file* f) { return m(f)->xClose(real(f)); },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return m(f)->xRead(real(f), b, n, o); },
    [](sqlite3_file*, const void*, int, sqlite3_int64) { return failCode; },
    [](sqlite3_file*, sqlite3_int64) { return failCode; },
    [](sqlite3_file* f, int flags) { return m(f)->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return m(f)->xFileSize(real(f), size); },
    [](sqlite3_file* f, int lock) { return m(f)->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return m(f)->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return m(f)->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file*, int, int, int, void volatile**) { return failCode; },
    [](sqlite3_file* f, int offset, int n, int flags) { return m(f)->xShmLock(real(f), offset, n, flags); },
    [](sqlite3_file* f) { m(f)->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int del) { return m(f)->xShmUnmap(real(f), del); },
    [](sqlite3_file*, sqlite3_int64, int, void** p) {
        *p = nullptr;  // no memory map: reads go through xRead
        return SQLITE_OK;
    },
    [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
};

sqlite3_vfs vfs;

// Makes it the process's default VFS (a child's: nothing undoes it).
void install(int code) {
    failCode = code;
    realVfs = sqlite3_vfs_find(nullptr);
    vfs = *realVfs;
    vfs.zName = "chomp-failing-disk";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
        file->base.pMethods = file->real->pMethods ? &methods : nullptr;
        return rc;
    };
    sqlite3_vfs_register(&vfs, 1);
}
}  // namespace failing

// What the child found: whether the store opened, what it read, whether it saves, what it logged.
struct Found {
    bool opened = false;
    int level = -1;
    bool saving = false;
    bool movedAside = false;
    bool writeReadsBack = false;
    std::string log;
};

// Another program holding the file locked, for `hold` or until it goes. A process of its own:
// SQLite's state must not cross a fork, so the test's own process keeps no connection open.
class Locker {
public:
    Locker(const std::string& path, std::chrono::milliseconds hold) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_busy_timeout(db, 5000);
            // Says so only once the lock is really held: a loaded machine may make the first try fail.
            for (int tries = 0; tries < 50; ++tries) {
                if (sqlite3_exec(
                        db,
                        "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET int_value = int_value",
                        nullptr, nullptr, nullptr) == SQLITE_OK)
                    break;
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            (void)!write(fds[1], "L", 1);
            std::this_thread::sleep_for(hold);
            sqlite3_close_v2(db);
            _exit(0);
        }
        close(fds[1]);
        char c = 0;
        (void)!read(fds[0], &c, 1);
        close(fds[0]);
    }
    ~Locker() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
};

enum class Fault { None, DiskFull, DiskIoError, ReadOnlyFolder, ReadOnlyFile };

// Runs the store's open in a child: as a user that is not root for a write-protected folder or
// file (root writes anywhere), with the failing VFS for a disk fault.
Found openInChild(const std::string& path, Fault fault) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const bool protect = fault == Fault::ReadOnlyFolder || fault == Fault::ReadOnlyFile;
        if (protect && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (fault == Fault::DiskFull) failing::install(SQLITE_FULL);
        if (fault == Fault::DiskIoError) failing::install(SQLITE_IOERR_WRITE);
        std::ostringstream out;
        engine::LogCapture log;
        try {
            KeyValueStore s(path, KeyValueStore::Mode::ReadWrite, KeyValueStore::Patience{500, 5});
            s.setInt("played", 1);
            out << 1 << ' ' << s.getInt("current_level") << ' ' << s.saving() << ' '
                << !s.movedAside().empty() << ' ' << (s.getInt("played") == 1) << ' ';
        } catch (const std::exception&) {
            out << "0 -1 0 0 0 ";
        }
        out << log.errors();
        const std::string text = out.str();
        (void)!write(fds[1], text.data(), text.size());
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Found f;
    std::istringstream in(text);
    in >> f.opened >> f.level >> f.saving >> f.movedAside >> f.writeReadsBack;
    in.get();  // the space before the log
    std::getline(in, f.log, '\0');
    return f;
}

void writeGoodSave(const std::string& path) {
    KeyValueStore s(path);
    s.setInt("current_level", 12);
    s.setString("vumConfig", "{\"GameData\":{\"MaxLevel\":12}}");
}

TEST(StoreAtStartTest, OnlyADamagedFileIsMovedAsideAndEveryOtherFaultPlaysTheSave) {
    enum class Lock { None, Briefly, Throughout };
    struct Case {
        const char* name;
        std::function<void(const std::string& dir, const std::string& path)> prepare;
        Fault fault;
        Lock lock;
        bool opens;
        int level;  // what the store reads
        bool saving;
        bool moved;
        const char* logged;  // part of an error line, "" for none
    };
    const auto goodSave = [](const std::string&, const std::string& path) { writeGoodSave(path); };
    const Case cases[] = {
        {"corrupt file",
         [](const std::string&, const std::string& path) {
             std::ofstream(path) << "not a database but a diary " << std::string(5000, 'x');
         },
         Fault::None, Lock::None, true, 0, true, true, "moved it to"},
        {"absent file", [](const std::string&, const std::string&) {}, Fault::None, Lock::None, true, 0, true,
         false, ""},
        {"dangling link",
         [](const std::string& dir, const std::string& path) {
             fs::create_symlink(dir + "/gone/save.db", path);
         },
         Fault::None, Lock::None, true, 0, false, false, "nothing is saved this run"},
        {"full disk", goodSave, Fault::DiskFull, Lock::None, true, 12, false, false,
         "database or disk is full"},
        {"disk I/O error", goodSave, Fault::DiskIoError, Lock::None, true, 12, false, false,
         "disk I/O error"},
        {"read-only folder", goodSave, Fault::ReadOnlyFolder, Lock::None, true, 12, false, false,
         "nothing is saved this run"},
        {"read-only file", goodSave, Fault::ReadOnlyFile, Lock::None, true, 12, false, false,
         "nothing is saved this run"},
        {"locked a moment", goodSave, Fault::None, Lock::Briefly, true, 12, true, false, "trying again"},
        {"locked throughout", goodSave, Fault::None, Lock::Throughout, false, -1, false, false,
         "still in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir temp;
        const std::string dir = temp.str() + "/data";
        fs::create_directories(dir);
        const std::string path = dir + "/save.db";
        c.prepare(dir, path);
        // Another user must reach the folder to be refused by its protection, not by the way to it.
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        if (c.fault == Fault::ReadOnlyFolder) {
            fs::permissions(path, fs::perms(0666));
            fs::permissions(dir, fs::perms(0555));
        } else if (c.fault == Fault::ReadOnlyFile) {
            fs::permissions(dir, fs::perms(0777));
            fs::permissions(path, fs::perms(0444));
        }
        Found found;
        {
            std::optional<Locker> locker;
            if (c.lock != Lock::None)
                // A brief lock is let go well inside the opener's patience, also on a loaded machine.
                locker.emplace(path, std::chrono::milliseconds(c.lock == Lock::Briefly ? 600 : 60000));
            found = openInChild(path, c.fault);
        }
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(found.opened, c.opens) << found.log;
        EXPECT_EQ(found.level, c.level) << found.log;
        EXPECT_EQ(found.saving, c.saving) << found.log;
        EXPECT_EQ(found.movedAside, c.moved) << found.log;
        EXPECT_EQ(found.log.find("moved it") != std::string::npos, c.moved) << found.log;
        if (*c.logged) {
            EXPECT_NE(found.log.find(c.logged), std::string::npos) << found.log;
        } else if (!c.moved) {
            EXPECT_EQ(found.log, "") << "a plain fresh start says nothing";
        }
        if (c.opens) {
            EXPECT_TRUE(found.writeReadsBack) << "the run plays what it wrote";
        }
        if (c.level == 12) {
            // The file is the save as it was: nothing moved, nothing of the run written in it.
            KeyValueStore after(path);
            EXPECT_EQ(after.getInt("current_level"), 12);
            EXPECT_EQ(after.getInt("played"), c.saving ? 1 : 0);
        }
    }
}

}  // namespace
