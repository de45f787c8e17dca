#pragma once
// Test content for the match suites: a temporary content folder with small level templates written
// by the test (never the shipped ones: Levels and Scenes are its own folders), the real content's
// other folders linked in (effects, city, monsters, layers, sound, popups and panels) and written
// only as a copy, a fresh store and no save document in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ContentCopy.h"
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
    MatchContent()
        : copy_({"Layers.json", "Effects", "City", "Monsters", "Sprites", "Flags", "Sounds", "Audio", "UI",
                 "Services"}) {
        std::filesystem::create_directories(copy_.path() / "Test");
    }
    // Writes <copy>/<path>.json (never into the real content, even under a linked folder).
    void write(const std::string& path, const std::string& json) const { copy_.write(path + ".json", json); }
    // Links one more folder of the real content.
    void link(const std::string& entry) const { copy_.link(entry); }
    std::string root() const { return copy_.root(); }

private:
    testing_support::ContentCopy copy_;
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
