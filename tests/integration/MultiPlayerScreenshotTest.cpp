// The multiplayer screens drawn offscreen: the lobby while the players join, the ranking in play
// with the crown, the knock-out screen and the results. Each popup stands out from what it covers,
// and the ranking's rows sit at the top right. Set CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LocalHttpServer.h"
#include "OffscreenGl.h"
#include "ReadableText.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/AccessSave.h"
#include "data/GameModels.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/PopupLoseIO.h"
#include "multiplayer/PopupMultiPlayerConfig.h"
#include "multiplayer/PopupWinIO.h"
#include "multiplayer/RankSlot.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/VumExecute.h"

namespace {

float brightness(glm::vec4 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class MultiPlayerScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setQuiet(true);
        VumGame::VumExecute::Reset();
        setenv("CHOMP_GEO_URL", ("http://127.0.0.1:" + std::to_string(testing_support::unusedPort())).c_str(),
               1);
        window = testing_support::makeOffscreenWindow(whyNot, 540, 960, 4);
    }
    void TearDown() override {
        unsetenv("CHOMP_GEO_URL");
        VumGame::VumExecute::Reset();
        engine::Screen::set(540, 960);
        engine::Log::setQuiet(false);
    }
    void draw(testing_support::TestEngine& t) {
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);
    }
    static engine::Image snap(const std::string& name) {
        engine::Image image =
            engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            image.writePng(std::string(dir) + "/" + name + ".png");
        return image;
    }
    // No text on the screen is drawn under 12 pixels.
    static void readable(const engine::Scene& scene, const char* what) {
        for (const std::string& small : testing_support::textsUnder(scene))
            ADD_FAILURE() << what << ": " << small;
    }
    // A popup's panel is lighter than the dimmed screen at its edge.
    static void standsOut(const engine::Image& image, const char* what) {
        ASSERT_FALSE(image.empty()) << what;
        const int w = image.width(), h = image.height();
        const float centre = brightness(image.average(w / 3, h / 3, w / 3, h / 3));
        const float edge = brightness(image.average(0, 0, w / 24, h / 2));
        EXPECT_GT(centre, edge + 0.15f) << what;
    }

    testing_support::StoreReset store{VumSave::Unload};
    std::string whyNot;
    std::shared_ptr<engine::Window> window;
};

TEST_F(MultiPlayerScreenshotTest, TheLobbyWhilePlayersJoin) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 7);
    draw(t);
    GameModels::GetGameData().MaxLevel = 30;
    GameModels::SetUserName("Me");
    t.engine.loadScene("MenuScene");
    t.frames(2);
    PopupMultiPlayerConfig::Instance().Show();
    t.frames(30);
    standsOut(snap("mp_lobby_maps"), "the map choice");
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonMap1"));
    t.frames(50);
    const int joined = PopupMultiPlayerConfig::Instance().TotalUserJoin();
    EXPECT_GT(joined, 1);
    EXPECT_LT(joined, 10) << "caught while players join";
    standsOut(snap("mp_lobby_joining"), "the joining rows");
    readable(t.scene(), "the lobby");
}

TEST_F(MultiPlayerScreenshotTest, TheRankingTheKnockOutAndTheResults) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    MatchOptions options;
    options.MultiPlayerMap = 1;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
    GameManager& gm = *GameManager::Find();
    t.seconds(1.0f);
    gm.Dino->ImmortalByTime(0.0f);  // the pictures are of the match after the start shield
    t.frames(2);
    // The player leads for the picture: the crown is over its monster, its row on top.
    gm.Dino->DinoProfile->NextLevel(3);
    // A name longer than its row fits without breaking the word.
    DinoProfile& tumbler = *gm.RivalSpawnList[0]->DinoProfile;
    tumbler.UserInfo.UserName = "TowerTumbler";
    RankUI::Instance().Slots[1]->Config(tumbler);
    t.frames(5);
    readable(t.scene(), "the ranking");
    const engine::Image ranking = snap("mp_ranking");
    ASSERT_FALSE(ranking.empty());
    EXPECT_TRUE(gm.Dino->DinoProfile->Crown->gameObject().activeSelf());
    const int w = ranking.width(), h = ranking.height();
    // The rows are dark plates over the bright city, at the top right; the timer is orange, under the
    // eaten count at the top.
    EXPECT_LT(brightness(ranking.average(w * 2 / 3, h * 14 / 100, w / 4, h / 12)),
              brightness(ranking.average(w / 3, h / 2, w / 3, h / 6)) - 0.1f);
    const glm::vec4 timer = ranking.average(w * 42 / 100, h * 13 / 100, w * 12 / 100, h * 3 / 100);
    EXPECT_GT(timer.r, timer.b + 0.3f) << "the countdown's orange plate";
    // Colour-safe markers: the rivals' rows carry their marker shapes on the colour bars.
    AccessSave::SetColourSafe(true);
    t.frames(2);
    ASSERT_FALSE(snap("mp_ranking_colour_safe").empty());
    AccessSave::SetColourSafe(false);

    // A rival far above the player bites it.
    DinoController* rival = gm.RivalSpawnList[2].get();
    rival->DinoProfile->NextLevel(12);
    for (int f = 0; f < 30 * 60 && !gm.Dino->DinoProfile->IsDeath; ++f) {
        gm.Dino->transform().setPosition(rival->transform().position() + rival->transform().forward() * 3.0f);
        t.frames(1);
    }
    ASSERT_TRUE(gm.Dino->DinoProfile->ProfileKiller);
    t.seconds(2.6f);
    ASSERT_TRUE(PopupLoseIO::Find() && PopupLoseIO::Find()->PopupBase->IsShow);
    standsOut(snap("mp_knockout"), "the knock-out screen");
    readable(t.scene(), "the knock-out screen");
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonContinue"));
    t.frames(30);
    ASSERT_TRUE(PopupWinIO::Find()->PopupBase->IsShow);
    standsOut(snap("mp_results"), "the results");
    const PopupWinIO& results = *PopupWinIO::Find();
    EXPECT_EQ(results.Header->color, results.ColorLose)
        << "after a knock-out the header is red, as on the knock-out screen";
    readable(t.scene(), "the results");
}

}  // namespace
