#pragma once
// One program at a time on a data folder: an advisory lock (flock) on a file in the folder, held
// while the object lives. The kernel drops it when the process ends, however it ends, so a killed
// game never leaves the folder locked. A second program that finds it held is told it is.
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* kFileName = "chompcity.lock";

    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // False when another program holds the folder. A folder where no lock file can be made nor
    // opened (write-protected) counts as held: nothing can be saved there anyway.
    bool held() const { return held_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
