// Whole matches on the shipped content under a full-screen ad: while the ad is up the match stands
// still (its clock, the monsters, the citizens, the hazards' timers) and it goes on where it stood
// once the ad closes; a revive paid for with a whole video is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "LocalHttpServer.h"
#include "MatchFixture.h"
#include "autoplay/MatchRunner.h"
#include "city/EnemyController.h"
#include "engine/core/Engine.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"
#include "match/missions/ModeHumanRevenge.h"
#include "match/results/PopupRevive.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/VumExecute.h"
#include "services/AdsManager.h"

namespace {

using Outcome = engine::ScriptedAdService::Outcome;

class FullScreenAdTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        VumGame::VumExecute::Reset();
        // No lookup leaves this machine.
        setenv("CHOMP_GEO_URL", ("http://127.0.0.1:" + std::to_string(testing_support::unusedPort())).c_str(),
               1);
    }
    void TearDown() override {
        unsetenv("CHOMP_GEO_URL");
        VumGame::VumExecute::Reset();
        MatchFixture::TearDown();
    }
    GameManager& start(testing_support::TestEngine& t, MatchOptions options) {
        engine::AdService::install(t.engine, ads);
        options.QuitAtEnd = false;
        runner = std::make_unique<MatchRunner>(t.engine, options);
        EXPECT_FALSE(runner->Finished()) << runner->Summary().Line();
        t.frames(1);
        return *t.scene().findObjectOfType<GameManager>();
    }

    // What a player would see move: the match clock, every monster and every citizen.
    struct Picture {
        std::string clock;
        std::vector<glm::vec3> places;
        bool operator==(const Picture&) const = default;
    };
    static Picture picture(testing_support::TestEngine& t) {
        Picture p;
        if (const RankUI* rank = RankUI::Find()) p.clock = rank->TxtTimer ? rank->TxtTimer->text() : "";
        if (const ModeHumanRevenge* mode = t.scene().findObjectOfType<ModeHumanRevenge>())
            p.clock = mode->TxtTimer ? mode->TxtTimer->text() : "";
        for (const DinoController* d : t.scene().findObjectsOfType<DinoController>())
            p.places.push_back(d->transform().position());
        for (const EnemyController* c : t.scene().findObjectsOfType<EnemyController>())
            p.places.push_back(c->transform().position());
        return p;
    }

    std::shared_ptr<engine::ScriptedAdService> ads = std::make_shared<engine::ScriptedAdService>();
    std::unique_ptr<MatchRunner> runner;
};

struct AdCase {
    const char* name;
    MatchOptions options;
};
void PrintTo(const AdCase& c, std::ostream* os) {
    *os << c.name;
}

class MatchUnderAnAd : public FullScreenAdTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(MatchUnderAnAd, StandsStillAndGoesOnWhereItStood) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 6);
    GameManager& gm = start(t, GetParam().options);
    t.seconds(3.0f);  // under way: the clock counts, the rivals and citizens walk
    ASSERT_EQ(gm.State(), MatchState::Playing);
    const Picture before = picture(t);
    ASSERT_FALSE(before.clock.empty());
    ASSERT_GT(before.places.size(), 5u);

    AdsManager::Instance().ShowInter();
    ASSERT_TRUE(ads->showingInterstitial());
    const double held = t.engine.time().time();
    t.seconds(12.0f);
    EXPECT_DOUBLE_EQ(t.engine.time().time(), held) << "game time stands still";
    EXPECT_TRUE(picture(t) == before)
        << "the clock " << before.clock << " -> " << picture(t).clock << "; nothing moved";
    EXPECT_EQ(gm.State(), MatchState::Playing);

    ads->closeInterstitial();
    t.seconds(2.0f);
    EXPECT_NEAR(t.engine.time().time() - held, 2.0, 0.05) << "and goes on after the ad";
    const Picture after = picture(t);
    EXPECT_NE(after.clock, before.clock);
    EXPECT_NE(after.places, before.places);
}

INSTANTIATE_TEST_SUITE_P(Matches, MatchUnderAnAd,
                         ::testing::Values(AdCase{"HumanRevenge", MatchOptions{.Level = 36}},
                                           AdCase{"MultiPlayer", MatchOptions{.MultiPlayerMap = 1}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The desktop's video lasts 12 s, longer than the offer's 10 s countdown: the offer waits for it.
TEST_F(FullScreenAdTest, ARevivePaidWithAWholeVideoIsGiven) {
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 4);
    GameManager& gm = start(t, MatchOptions{.Level = 1});
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPlay"));
    t.seconds(1.0f);  // the first video has loaded
    gm.Dino->Death();
    ASSERT_EQ(gm.State(), MatchState::ReviveOffered);
    t.seconds(7.0f);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonRevive"));
    ASSERT_TRUE(ads->showingRewarded());
    t.seconds(12.0f);
    EXPECT_EQ(gm.State(), MatchState::ReviveOffered) << "the offer holds while the video shows";
    EXPECT_EQ(PopupRevive::Instance().Time(), 3);
    ads->finishRewarded(true);
    t.frames(2);
    EXPECT_EQ(gm.State(), MatchState::Playing);
    EXPECT_FALSE(gm.Dino->DinoProfile->IsDeath);
    t.seconds(12.0f);
    EXPECT_EQ(gm.State(), MatchState::Playing) << "the revive was for good";
}

}  // namespace
