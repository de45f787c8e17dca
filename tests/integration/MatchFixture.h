#pragma once
// A fresh store and save document for each whole-match test, with the log kept quiet.
#include "../game/match/MatchTestContent.h"
#include "engine/core/Log.h"

class MatchFixture : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        engine::Log::setQuiet(true);
    }
    void TearDown() override {
        engine::Log::setQuiet(false);
        MatchTest::TearDown();
    }
};
