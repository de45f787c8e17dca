#pragma once
// A fresh store and save document for each whole-match test, with the log kept quiet.
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

class MatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.str() + "/prefs.db"));
        VumSave::Unload();
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        VumSave::Unload();
        engine::Prefs::install(nullptr);
    }
    testing_support::TempDir store;
};
