#pragma once
// Test helpers: a headless engine over the real content folder, and a temporary directory.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace testing_support {

// A fresh directory under the system temp folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A headless engine whose content is the repository's content folder (or another folder).
struct TestEngine {
    explicit TestEngine(std::string contentDir = CHOMP_CONTENT_DIR, uint64_t seed = 1);
    TempDir data;
    engine::Engine engine;
    engine::Scene& scene() { return engine.scene(); }
    // Runs n frames at the fixed step (1/60 s).
    void frames(int n) { engine.runFixed(n); }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace testing_support
