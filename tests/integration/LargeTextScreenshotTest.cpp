// Large text at 540x960: the menu, both settings pages, the quests, a match's HUD (with colour-safe
// markers) and the win popup still fit, with nothing under 12 pixels and no text cut short. Set
// CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenGl.h"
#include "ReadableText.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/AccessSave.h"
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

namespace {

class LargeTextScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.str() + "/prefs.db"));
        VumSave::Unload();
        AccessSave::SetLargeText(true);
        window = testing_support::makeOffscreenWindow(whyNot, 540, 960, 4);
    }
    void TearDown() override {
        AccessSave::SetLargeText(false);
        AccessSave::SetColourSafe(false);
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        engine::Screen::set(540, 960);
        engine::Log::setQuiet(false);
    }
    void draw(testing_support::TestEngine& t) {
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);
    }
    static void snap(testing_support::TestEngine& t, const std::string& name) {
        engine::Image image =
            engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
        ASSERT_FALSE(image.empty()) << name;
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            image.writePng(std::string(dir) + "/" + name + ".png");
        for (const std::string& small : testing_support::textsUnder(t.scene()))
            ADD_FAILURE() << name << ": " << small;
        for (const std::string& cut : testing_support::textsCut(t.scene()))
            ADD_FAILURE() << name << ": " << cut;
    }

    testing_support::TempDir store;
    std::string whyNot;
    std::shared_ptr<engine::Window> window;
};

TEST_F(LargeTextScreenshotTest, TheMenuSettingsAndQuests) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    engine::Prefs::setInt("hand_tutorial_play", 1);
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    draw(t);
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);
    const auto press = [&](const char* button) {
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
        t.frames(30);
    };
    snap(t, "large_menu");
    press("ButtonQuest");
    snap(t, "large_quests");
    press("ButtonQuestClose");
    press("ButtonSetting");
    snap(t, "large_settings");
    press("ButtonAccess");
    snap(t, "large_settings_access");
    press("ButtonAccessBack");
}

TEST_F(LargeTextScreenshotTest, TheHudWithColourSafeMarkersAndTheWinPopup) {
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    AccessSave::SetColourSafe(true);
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    draw(t);
    MatchOptions options;
    options.Level = 2;
    options.Autoplay = true;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.seconds(6.0f);
    snap(t, "large_hud");
    GameManager::Find()->Win();
    t.seconds(6.0f);
    snap(t, "large_win");
}

}  // namespace
