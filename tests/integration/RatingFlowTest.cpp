// The rating popup in the real match scene: a campaign win at the rating level opens it over the
// win popup, once in the life of the installation: after an answer, a later run (the store read
// afresh) wins at the same level without it. The picture of the popup over the match is kept in
// CHOMP_SCREENSHOT_DIR when that is set (needs a GL context).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "MatchFixture.h"
#include "OffscreenGl.h"
#include "autoplay/MatchRunner.h"
#include "core/Constants.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"
#include "match/results/PopupWin.h"
#include "services/PopupRate.h"

namespace {

class RatingFlowTest : public MatchFixture {
protected:
    // Plays campaign level 5 as the highest reached, wins it at once and runs until the win popup.
    // With a window it is drawn (for a picture); returns whether the rating popup came up.
    bool winLevelFive(const std::function<void(testing_support::TestEngine&)>& atTheEnd = {},
                      std::shared_ptr<engine::Window> window = nullptr) {
        VumSave::SetFirst();  // past the first-run defaults, which would raise the highest level
        GameModels::GetGameData().MaxLevel = Constants::RateLevel;
        VumSave::SaveVumConfig();
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        if (window) {
            t.engine.addModule(std::make_unique<engine::Renderer>(window));
            engine::ui::UiRenderer::install(t.engine);
        }
        engine::AdService::install(t.engine, std::make_shared<engine::ScriptedAdService>());
        MatchOptions options;
        options.Level = Constants::RateLevel;
        options.QuitAtEnd = false;
        MatchRunner runner(t.engine, options);
        t.frames(1);
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPlay")) << "the mission popup";
        t.frames(1);
        t.scene().findObjectOfType<GameManager>()->Win();
        bool won = false;
        for (int f = 0; f < 60 * 10 && !won; ++f) {
            t.frames(1);
            won = match_test::popupOpen<PopupWin>(t.scene());
        }
        EXPECT_TRUE(won) << runner.Summary().Line();
        t.seconds(0.5f);  // the popups' opening animations
        const bool asked = match_test::popupOpen<PopupRate>(t.scene());
        if (atTheEnd) atTheEnd(t);
        return asked;
    }
    // The program ends and starts again: the save and the store are read from the file anew.
    void restart() {
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.path()));
    }
};

TEST_F(RatingFlowTest, AWinAtTheRatingLevelAsksOnceAndNeverAgainAcrossARestart) {
    EXPECT_TRUE(winLevelFive([](testing_support::TestEngine& t) {
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "Star4"));
        t.frames(1);
        EXPECT_FALSE(match_test::popupOpen<PopupRate>(t.scene()));
        EXPECT_TRUE(match_test::popupOpen<PopupWin>(t.scene())) << "the win popup stays for the player";
    }));
    EXPECT_EQ(GameModels::GetGameData().MaxLevel, Constants::RateLevel + 1);
    restart();
    EXPECT_TRUE(GameSave::IsHasRate());
    EXPECT_FALSE(winLevelFive()) << "answered once: never asked again";
}

TEST_F(RatingFlowTest, AnUnansweredPopupAsksAgainAtTheNextWinOfTheLevel) {
    EXPECT_TRUE(winLevelFive());  // left for the win popup's buttons, no answer
    restart();
    EXPECT_FALSE(GameSave::IsHasRate());
    EXPECT_TRUE(winLevelFive([](testing_support::TestEngine& t) {
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonClose"));
    }));
    restart();
    EXPECT_FALSE(winLevelFive());
}

TEST_F(RatingFlowTest, ThePopupDrawsOverTheWonMatch) {
    std::string whyNot;
    std::shared_ptr<engine::Window> window = testing_support::makeOffscreenWindow(whyNot, 270, 480, 4);
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    winLevelFive(
        [](testing_support::TestEngine& t) {
            ASSERT_TRUE(engine::ui::pressButton(t.scene(), "Star3"));
            t.frames(2);  // the chosen stars, while the popup closes
            engine::Image img =
                engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
            if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
                img.writePng(std::string(dir) + "/rate_popup.png");
            int yellow = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    yellow += testing_support::near(img.pixel(x, y), 0xffd800, 50);
            EXPECT_GT(yellow, 200) << "three yellow stars";
        },
        window);
    engine::Screen::set(540, 960);
}

}  // namespace
