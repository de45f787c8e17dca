/*
 * Creates and removes the tests' temporary folders, and builds an engine that keeps its data in
 * one.
 */
#include "TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("chomp-test-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(std::string contentDir, uint64_t seed)
    : engine(engine::EngineConfig{std::move(contentDir), data.str(), seed, true}) {}

}  // namespace testing_support
