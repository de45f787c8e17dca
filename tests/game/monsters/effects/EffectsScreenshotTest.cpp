// The pick-ups, the rivals' edge arrows and the screen blood drawn offscreen in a real level. Set
// CHOMP_SCREENSHOT_DIR to keep the pictures (items_in_city, rival_arrows, blood_overlay).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenGl.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/MatchRunner.h"
#include "city/items/Item_Support.h"
#include "city/items/LevelItemSupport.h"
#include "data/SettingSave.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "match/GameManager.h"
#include "monsters/DinoBloodUI.h"
#include "monsters/DinoController.h"

namespace {

// Pixels within `tolerance` (0..255 per channel) of a colour.
int countNear(const engine::Image& image, glm::ivec3 colour, int tolerance) {
    // Each channel is compared separately and alpha is ignored. With tolerance 40, a wanted red of
    // 0xb0 (176) accepts 136 to 216.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const glm::u8vec4 p = image.pixel(x, y);
            if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                std::abs(p.b - colour.b) <= tolerance)
                ++n;
        }
    return n;
}

engine::Image snap(const std::string& name) {
    // Reads what has already been drawn, so run frames after changing the scene and before calling
    // this.
    engine::Image image = engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
    // The variable only decides whether a file is written; the image is returned either way, so
    // the pixel checks run without it.
    if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
        image.writePng(std::string(dir) + "/" + name + ".png");
    return image;
}

TEST(EffectsScreenshotTest, ItemsInTheCityRivalArrowsAtTheEdgesAndBloodOnTheScreen) {
    engine::Log::setQuiet(true);
    testing_support::StoreReset store{VumSave::Unload};
    std::string whyNot;
    std::shared_ptr<engine::Window> window = testing_support::makeOffscreenWindow(whyNot, 270, 480, 4);
    ASSERT_TRUE(window) << "no GL context: " << whyNot;
    {
        // This block ends the runner and then the engine while the window and the store reset are
        // still alive.
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);
        MatchOptions options;
        options.Level = 2;
        options.Autoplay = true;
        options.QuitAtEnd = false;
        MatchRunner runner(t.engine, options);
        t.seconds(2.0f);  // the bot has closed the mission popup
        GameManager& gm = *t.scene().findObjectOfType<GameManager>();
        // The bot steps aside, and the four kinds stand in a row before the monster.
        gm.Dino->gameObject().getComponent<AutoPlayer>()->setEnabled(false);
        const glm::vec3 at = gm.Dino->transform().position();
        // Places items at x -7.5, -2.5, 2.5 and 7.5 from the monster; the next x, 12.5, ends the
        // loop, so further items stay where they are.
        float x = -7.5f;
        for (const auto& ref : LevelItemSupport::Instance().Items()) {
            if (x > 7.5f) break;
            ref->transform().setPosition(at + glm::vec3(x, 0.0f, 9.0f));
            x += 5.0f;
        }
        t.frames(10);
        const engine::Image items = snap("items_in_city");
        EXPECT_GT(countNear(items, {0xb0, 0x4d, 0xff}, 40), 30) << "the purple immortality coin";
        EXPECT_GT(countNear(items, {0x2f, 0x8c, 0xff}, 40), 30) << "the blue speed coin";

        // The rivals start far off: each has its arrow at the screen's edge in its room colour.
        const engine::Image arrows = snap("rival_arrows");
        // No frame has run since the items picture, so this one shows the same moment.
        const int w = arrows.width();
        // One count is shared by the three colours, so the check asks for more than 60 matching
        // pixels in total, not for some of each.
        int atEdges = 0;
        for (glm::ivec3 c :
             {glm::ivec3(0x29, 0x79, 0xff), glm::ivec3(0x00, 0xc8, 0x53), glm::ivec3(0xff, 0xd6, 0x00)})
            for (int y = 0; y < arrows.height(); ++y)
                for (int xx = 0; xx < w; ++xx) {
                    // Skips the middle of the screen. At a width of 270 the bounds are 45 and 225,
                    // so columns 0 to 45 and 225 to 269 are searched.
                    if (xx > w / 6 && xx < w * 5 / 6) continue;
                    const glm::u8vec4 p = arrows.pixel(xx, y);
                    if (std::abs(p.r - c.r) < 30 && std::abs(p.g - c.g) < 30 && std::abs(p.b - c.b) < 30)
                        ++atEdges;
                }
        EXPECT_GT(atEdges, 60) << "no rival arrow at the sides of the screen";

        SettingSave::BloodOn();
        // The city may already hold pixels near the blood colour, so they are counted in the
        // picture taken before the death and added to the threshold below.
        const int redBefore = countNear(items, {0xb3, 0x00, 0x1e}, 45);
        gm.RivalSpawnList.front()->Death();
        // The overlay needs frames to appear and be drawn before it can be read back.
        t.frames(12);
        ASSERT_TRUE(DinoBloodUI::Instance().IsShowing());
        const engine::Image blood = snap("blood_overlay");
        // The overlay has to add more than a fiftieth of the screen: at 270 by 480 that is 129600
        // / 50 = 2592 pixels beyond the earlier count.
        EXPECT_GT(countNear(blood, {0xb3, 0x00, 0x1e}, 45), redBefore + blood.width() * blood.height() / 50)
            << "blood over the screen";
    }
    // The screen size and the quiet flag are static state that outlives this test, so both are set
    // again for whatever runs next in the process.
    engine::Screen::set(540, 960);
    engine::Log::setQuiet(false);
}

}  // namespace
