/*
 * Builds a content folder out of symbolic links and turns links into real folders only along the
 * path of a file being written. The constructor and later calls share link(), while write() relies
 * on unlinkFolder() for each linked folder it passes.
 */
#include "ContentCopy.h"

#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// A linked folder becomes a real one holding links to what the linked one held.
void unlinkFolder(const fs::path& link) {
    // Resolved before the link is removed, as afterwards nothing would tell where it led.
    const fs::path target = fs::canonical(link);
    fs::remove(link);
    fs::create_directory(link);
    for (const auto& entry : fs::directory_iterator(target))
        fs::create_symlink(entry.path(), link / entry.path().filename());
}

}  // namespace

ContentCopy::ContentCopy(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) link(entry);
}

void ContentCopy::link(const std::string& entry) const {
    const fs::path real = fs::path(CHOMP_CONTENT_DIR) / entry;
    if (fs::exists(real) && !fs::exists(dir_.path() / entry)) fs::create_symlink(real, dir_.path() / entry);
}

void ContentCopy::write(const std::string& relativePath, const std::string& text) const {
    const fs::path rel(relativePath);
    for (const auto& part : rel)
        if (part == "..") throw std::invalid_argument("content copy: '" + relativePath + "' leaves the copy");
    if (rel.is_absolute() || rel.empty())
        throw std::invalid_argument("content copy: '" + relativePath + "' is not a path inside the copy");
    fs::path at = dir_.path();
    // Goes from the top down: once "Levels" is real, a folder inside it is itself a link, and the
    // next step opens that one.
    for (const auto& part : rel.parent_path()) {
        at /= part;
        if (fs::is_symlink(at))
            unlinkFolder(at);
        else if (!fs::exists(at))
            fs::create_directory(at);
    }
    const fs::path file = dir_.path() / rel;
    // Opening a link for writing would change the file it points to.
    if (fs::is_symlink(file)) fs::remove(file);
    std::ofstream out(file);
    out << text;
    if (!out) throw std::runtime_error("content copy: cannot write " + file.string());
}

}  // namespace testing_support
