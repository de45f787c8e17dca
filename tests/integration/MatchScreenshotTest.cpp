// The game scene drawn offscreen: the camera rig looks down on the player's monster and the city,
// and a night level is darker than a day level. Set CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "OffscreenGl.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTesting.h"
#include "frontend/TouchTutorialUI.h"
#include "match/GameManager.h"
#include "match/results/PopupLose.h"
#include "monsters/DinoController.h"
#include "ui/TooltipMessageUI.h"

namespace {

struct Shot {
    engine::Image image;
    MatchSummary summary;
};

// Takes a picture of the match as it stands, kept as <name>.png in CHOMP_SCREENSHOT_DIR when set.
using Snap = std::function<void(const std::string& name)>;

// Plays a level offscreen (with the bot unless told) and runs `script` on it; the script takes its
// pictures with the snap it is given, in order.
std::vector<Shot> playLevel(int level,
                            const std::function<void(testing_support::TestEngine&, const Snap&)>& script,
                            bool autoplay = true, int width = 270, int height = 480) {
    testing_support::StoreReset store{VumSave::Unload};
    std::string whyNot;
    std::shared_ptr<engine::Window> window = testing_support::makeOffscreenWindow(whyNot, width, height, 4);
    std::vector<Shot> shots;
    if (!window) {
        ADD_FAILURE() << "no GL context: " << whyNot;
        return shots;
    }
    {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);  // the canvases too, as in the window
        MatchOptions options;
        options.Level = level;
        options.Autoplay = autoplay;
        options.QuitAtEnd = false;
        MatchRunner runner(t.engine, options);
        script(t, [&](const std::string& name) {
            Shot shot;
            shot.image = engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
            shot.summary = runner.Summary();
            if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
                shot.image.writePng(std::string(dir) + "/" + name + ".png");
            shots.push_back(std::move(shot));
        });
    }
    engine::Screen::set(540, 960);
    return shots;
}

Shot drawLevel(int level, int frames) {
    std::vector<Shot> shots = playLevel(level, [&](testing_support::TestEngine& t, const Snap& snap) {
        t.frames(frames);
        snap("match_level_" + std::to_string(level));
    });
    return shots.empty() ? Shot{} : shots.front();
}

float brightness(glm::vec4 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST(MatchScreenshotTest, TheCameraLooksDownOnTheMonsterAndTheCity) {
    engine::Log::setQuiet(true);
    Shot day = drawLevel(1, 120);  // the bot has closed the mission popup
    ASSERT_FALSE(day.image.empty());
    ASSERT_EQ(day.summary.Outcome, "running") << day.summary.Line();
    const int w = day.image.width(), h = day.image.height();
    // The lower two thirds are city ground, not sky: the view is from above, not along the horizon.
    const glm::vec4 sky(0.36f, 0.67f, 0.98f, 1.0f);
    for (int band = 1; band < 3; ++band) {
        const glm::vec4 a = day.image.average(0, band * h / 3, w, h / 3);
        EXPECT_GT(glm::length(glm::vec3(a) - glm::vec3(sky)), 0.15f)
            << "band " << band << " looks like open sky";
    }
    // The monster (green) stands near the middle of the picture.
    int green = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            const glm::u8vec4 p = day.image.pixel(x, y);
            if (p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40) ++green;
        }
    EXPECT_GT(green, w * h / 200) << "no monster in the middle of the view";

    Shot night = drawLevel(7, 120);
    ASSERT_FALSE(night.image.empty());
    EXPECT_LT(brightness(night.image.average(0, 0, w, h)), brightness(day.image.average(0, 0, w, h)) - 0.05f)
        << "a night level is darker";
    engine::Log::setQuiet(false);
}

// The result popups drawn over the match: centred, lighter than the dimmed city around them.
TEST(MatchScreenshotTest, TheRevivePauseAndLosePopupsDrawOverTheDimmedMatch) {
    engine::Log::setQuiet(true);
    std::vector<Shot> shots = playLevel(1, [](testing_support::TestEngine& t, const Snap& snap) {
        t.seconds(2.0f);
        t.scene().findObjectOfType<GameManager>()->Dino->Death();
        t.seconds(3.0f);
        snap("popup_revive");
        t.seconds(9.5f);
        EXPECT_TRUE(PopupLose::Instance().PopupBase->IsShow);
        snap("popup_lose");
    });
    std::vector<Shot> paused = playLevel(1, [](testing_support::TestEngine& t, const Snap& snap) {
        t.seconds(2.0f);
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPause"));
        t.frames(30);  // the panel scales in on real time
        snap("popup_pause");
    });
    shots.insert(shots.end(), paused.begin(), paused.end());
    ASSERT_EQ(shots.size(), 3u);
    for (const Shot& shot : shots) {
        ASSERT_FALSE(shot.image.empty());
        const int w = shot.image.width(), h = shot.image.height();
        const float centre = brightness(shot.image.average(w / 3, h / 3, w / 3, h / 3));
        const float edge = brightness(shot.image.average(0, 0, w / 12, h / 2));
        EXPECT_GT(centre, edge + 0.15f) << "the popup's panel stands out from the dimmed city";
    }
    engine::Log::setQuiet(false);
}

// A new player's first match at the phone's size: the touch hint over the city after the mission,
// then, once the first drag has closed it and the finger lifts, the note that the monster runs on.
TEST(MatchScreenshotTest, TheTouchHintAndTheRunOnNote) {
    engine::Log::setQuiet(true);
    std::vector<Shot> shots = playLevel(
        1,
        [](testing_support::TestEngine& t, const Snap& snap) {
            t.frames(2);
            EXPECT_TRUE(engine::ui::pressButton(t.scene(), "ButtonPlay"));
            t.frames(30);
            EXPECT_TRUE(TouchTutorialUI::Find()->IsShown());
            snap("match_touch_hint");
            engine::Input& in = engine::Input::of(t.engine);
            const glm::vec2 at(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.6f);
            in.queueEvent(engine::synthetic::finger(engine::synthetic::FingerPhase::Down, 1, at));
            t.frames(1);
            in.queueEvent(
                engine::synthetic::finger(engine::synthetic::FingerPhase::Move, 1, at + glm::vec2(0, -120)));
            t.seconds(1.0f);
            in.queueEvent(
                engine::synthetic::finger(engine::synthetic::FingerPhase::Up, 1, at + glm::vec2(0, -120)));
            t.frames(20);
            const TooltipMessageUI* note = TooltipMessageUI::Find();
            EXPECT_TRUE(note && note->Panel && note->Panel->activeSelf());
            snap("match_run_on_note");
        },
        false, 540, 960);
    ASSERT_EQ(shots.size(), 2u);
    for (const Shot& shot : shots) EXPECT_FALSE(shot.image.empty());
    engine::Log::setQuiet(false);
}

}  // namespace
