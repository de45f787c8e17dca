#pragma once
// The table of reported events in the game's database (the key-value store's file, its own table):
//   analytics(id INTEGER PRIMARY KEY, time TEXT, event TEXT, parameter TEXT, value TEXT, attribution INTEGER)
// Values are bound, never spliced into SQL. WAL and synchronous commits like the store, so a second
// connection to the same file is fine. A table that cannot be opened or written logs an error line
// per failed event and the program goes on.
#include <string>
#include <vector>

#include "engine/services/AnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class EventTable {
public:
    explicit EventTable(std::string path);
    ~EventTable();
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    // Stamps the event with the current time and appends it; false (and an error line) on failure.
    bool append(const AnalyticsEvent& event);
    bool isOpen() const { return insert_ != nullptr; }
    const std::string& path() const { return path_; }

    // Every stored event, oldest first. A missing file or table reads as none; an unreadable one
    // fills error (when given) and returns what was read.
    static std::vector<AnalyticsEvent> readAll(const std::string& path, std::string* error = nullptr);
    // The current time as stored ("2026-12-23T11:55:14.123Z").
    static std::string now();

private:
    void close();

    std::string path_;
    std::string openError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

}  // namespace engine
