#pragma once
// A content folder of a test's own: entries of the real content linked in, and files the test
// writes. A write never reaches the real content through a link: each linked folder on the way is
// first made a real folder of links to what it held (copy on write), and a linked file is replaced
// rather than written through.
#include <filesystem>
#include <string>
#include <vector>

#include "TestEngine.h"

namespace testing_support {

class ContentCopy {
public:
    // Links these top-level entries of the real content (those that exist).
    explicit ContentCopy(const std::vector<std::string>& entries = {});

    // Links one more top-level entry of the real content (nothing when it does not exist).
    void link(const std::string& entry) const;
    // Writes the file at this path inside the copy (relative, without ".."), making its folders.
    void write(const std::string& relativePath, const std::string& text) const;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::string root() const { return dir_.str(); }

private:
    TempDir dir_;
};

}  // namespace testing_support
