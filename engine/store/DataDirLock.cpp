#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

DataDirLock::DataDirLock(const std::string& dir) : path_(dir + "/" + kFileName) {
    // Not inherited: a program the game starts (a browser for a URL) must not keep the folder locked.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        log("data folder: no lock file ", path_, " (", std::strerror(errno),
            "); not guarding against a second run");
        held_ = true;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
    }
    if (errno != EWOULDBLOCK) {
        log("data folder: cannot lock ", path_, " (", std::strerror(errno),
            "); not guarding against a second run");
        held_ = true;
    }
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
