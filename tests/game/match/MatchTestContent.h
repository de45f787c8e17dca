#pragma once
// Test content for the match suites: a temporary content folder with small level templates written
// by the test (never the shipped ones: Levels and Scenes are its own folders), the real content's
// other folders linked in (effects, city, monsters, layers, sound, popups and panels), a fresh store
// and no save document in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/Pool.h"
#include "engine/store/KeyValueStore.h"
#include "multiplayer/IoManager.h"

namespace match_test {

class MatchContent {
public:
    MatchContent() {
        namespace fs = std::filesystem;
        const fs::path real = CHOMP_CONTENT_DIR;
        for (const char* entry : {"Layers.json", "Effects", "City", "Monsters", "Sprites", "Flags", "Sounds",
                                  "Audio", "UI", "Services"}) {
            std::error_code ec;
            if (fs::exists(real / entry)) fs::create_directory_symlink(real / entry, dir.path() / entry, ec);
        }
        fs::create_directories(dir.path() / "Test");
    }
    // Writes content/<path>.json.
    void write(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = dir.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    std::string root() const { return dir.str(); }

private:
    testing_support::TempDir dir;
};

// A popup of the scene is open: its PopupBase shows it.
template <class Popup>
bool popupOpen(engine::Scene& scene) {
    const Popup* popup = scene.findObjectOfType<Popup>();
    return popup && popup->PopupBase && popup->PopupBase->IsShow;
}

// A fresh store, save and static match settings for every test.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        IoManager::MapId = 0;
        IoManager::IoUserList.clear();
        IoManager::FlagRivalList.clear();
        IoManager::NameRivalList.clear();
    }
    void TearDown() override {
        IoManager::IoUserList.clear();
        GameSave::GameMode = GameEnum::GameMode::Campaign;
    }
    testing_support::StoreReset store{VumSave::Unload};
};

}  // namespace match_test
