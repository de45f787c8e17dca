#pragma once
// The notifications in the game's database (the key-value store's file, tables of their own):
//   notification_channels(id TEXT PRIMARY KEY, name TEXT, description TEXT, importance INTEGER,
//                         options TEXT)   -- the other channel options as JSON
//   notifications(id INTEGER PRIMARY KEY, channel TEXT, title TEXT, text TEXT,
//                 due INTEGER,            -- Unix time, seconds
//                 displayed INTEGER,      -- 1 once it fell due and was shown
//                 display_id INTEGER)     -- the desktop's id of the shown notification, if any
// Values are bound, never spliced into SQL. Every change is one statement. A table that cannot
// be opened or written throws std::runtime_error from the call.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

struct sqlite3;

namespace engine {

class NotificationTable {
public:
    explicit NotificationTable(std::string path);
    ~NotificationTable();
    NotificationTable(const NotificationTable&) = delete;
    NotificationTable& operator=(const NotificationTable&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    void putChannel(const NotificationChannel& channel);
    bool hasChannel(const std::string& id) const;
    int insert(const std::string& channel, const Notification& notification);
    void markDisplayed(int id, std::optional<uint32_t> displayId);
    // The desktop ids of the displayed ones, then removes them.
    std::vector<uint32_t> removeDisplayed();
    void removeScheduled();
    std::vector<StoredNotification> all() const;

    // Read-only, for listing without opening for writing: a missing file or table reads as none;
    // an unreadable one fills error.
    static std::vector<StoredNotification> readAll(const std::string& path, std::string* error = nullptr);

private:
    static std::vector<StoredNotification> select(sqlite3* db);

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine
