// The social network's SDK at the app's start: the first set-up of a run initialises it and then
// reports the activation; with the SDK already running only the activation goes out; a second
// object of the same run reports nothing; and on the desktop the activations of an installation
// are counted in the store across restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../match/MatchTestContent.h"
#include "data/GameModels.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopSocialService.h"
#include "engine/services/ScriptedSocialService.h"
#include "multiplayer/VumExecute.h"

namespace {

using VumGame::VumExecute;
using Calls = std::vector<std::string>;

class SocialActivationTest : public match_test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        VumExecute::Reset();
        GameModels::SetCountryCode("vn");  // no geolocation lookup at start
    }
    void TearDown() override {
        VumExecute::Reset();
        MatchTest::TearDown();
    }
    // The start-up object of the menu, then a few frames.
    static void startUp(testing_support::TestEngine& t) {
        t.scene().createObject("VumExecute").addComponent<VumExecute>();
        t.frames(3);
    }
};

TEST_F(SocialActivationTest, TheFirstStartInitialisesThenActivatesAndASecondOnlyActivates) {
    testing_support::TestEngine t;
    auto social = std::make_shared<engine::ScriptedSocialService>(t.engine);
    t.engine.setService<engine::SocialService>(social);

    startUp(t);
    EXPECT_EQ(social->calls, (Calls{"init", "activateApp"}));
    EXPECT_EQ(social->activations, 1) << "the activation waits for the SDK to be ready";

    // Another object of the same run: the set-up is done already.
    startUp(t);
    EXPECT_EQ(social->calls.size(), 2u);

    // A new run of the app while the SDK still runs: only the activation.
    VumExecute::Reset();
    startUp(t);
    EXPECT_EQ(social->calls, (Calls{"init", "activateApp", "activateApp"}));
    EXPECT_EQ(social->activations, 2);
}

TEST_F(SocialActivationTest, WithoutAnSdkTheStartGoesOn) {
    testing_support::TestEngine t;
    engine::LogCapture log;
    startUp(t);
    EXPECT_TRUE(VumExecute::IsOpenGame);
    EXPECT_FALSE(VumExecute::NameList().empty());
    EXPECT_NE(log.infos().find("no social-network SDK"), std::string::npos);
}

TEST_F(SocialActivationTest, DesktopActivationsAreCountedAcrossRestarts) {
    std::string installId;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        VumExecute::Reset();
        testing_support::TestEngine t;
        t.engine.setService<engine::SocialService>(std::make_shared<engine::DesktopSocialService>(t.engine));
        engine::LogCapture log;
        startUp(t);
        const engine::DesktopSocialService::Record r = engine::DesktopSocialService::storedRecord();
        EXPECT_EQ(r.count, run);
        EXPECT_EQ(r.installId.size(), 32u);
        if (run == 1) installId = r.installId;
        EXPECT_EQ(r.installId, installId) << "one installation";
        EXPECT_LE(r.first, r.last);
        EXPECT_NE(log.infos().find("app activation " + std::to_string(run) + " of this installation"),
                  std::string::npos);
        EXPECT_EQ(log.infos().find(installId), std::string::npos) << "the log names no identifier";
        EXPECT_EQ(log.errorCount(), 0) << log.errors();
    }
}

}  // namespace
