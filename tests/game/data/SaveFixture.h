#pragma once
// A fresh store in a temporary folder and no document in memory, for each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestEngine.h"
#include "data/VumSave.h"
#include "engine/store/KeyValueStore.h"

class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(dir.str() + "/prefs.db"));
        VumSave::Unload();
    }
    void TearDown() override {
        VumSave::Unload();
        engine::Prefs::install(nullptr);
    }
    static std::string stored() { return engine::Prefs::getString("vumConfig"); }
    // Puts a document in the store and loads it as the next start of the game would.
    static void startWith(const std::string& json) {
        engine::Prefs::setString("vumConfig", json);
        VumSave::Unload();
        VumSave::LoadVumConfig();
    }

    testing_support::TempDir dir;
};
