#pragma once
// The store reset of every suite: while it lives, a fresh key-value store in a temporary folder is
// the Prefs store, and it is taken away (closed, its folder removed) when it goes. `forget` drops
// what was read from a store before: game suites pass VumSave::Unload, so that no save document
// lives from one test into the next. It runs before the store is put in and before it is taken away.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "TestEngine.h"
#include "engine/store/KeyValueStore.h"

namespace testing_support {

class StoreReset {
public:
    explicit StoreReset(std::function<void()> forget = {}, const std::string& file = "prefs.db")
        : forget_(std::move(forget)), path_(dir_.str() + "/" + file) {
        if (forget_) forget_();
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(path_));
    }
    ~StoreReset() {
        if (forget_) forget_();
        engine::Prefs::install(nullptr);
    }
    StoreReset(const StoreReset&) = delete;
    StoreReset& operator=(const StoreReset&) = delete;

    // The store's file (to open it again, as the next start of the program would).
    const std::string& path() const { return path_; }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::function<void()> forget_;
    std::string path_;
};

}  // namespace testing_support
