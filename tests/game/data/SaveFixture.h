#pragma once
// A fresh store in a temporary folder and no document in memory, for each test (StoreReset), and
// the save document's helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "data/VumSave.h"
#include "engine/store/KeyValueStore.h"

class SaveFixture : public ::testing::Test {
protected:
    static std::string stored() { return engine::Prefs::getString("vumConfig"); }
    // Puts a document in the store and loads it as the next start of the game would.
    static void startWith(const std::string& json) {
        engine::Prefs::setString("vumConfig", json);
        VumSave::Unload();
        VumSave::LoadVumConfig();
    }

    testing_support::StoreReset store{VumSave::Unload};
};
