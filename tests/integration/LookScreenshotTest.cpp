// Pictures of how the match looks as the monster grows, and of the whole roster side by side, drawn
// offscreen at the window's size. Set CHOMP_SCREENSHOT_DIR to keep them (look_level_<n>.png,
// look_roster.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenGl.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/VumSave.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace {

// Reads back the frame last drawn, at the current screen size, and returns it whether or not a
// file is written, so the checks run without CHOMP_SCREENSHOT_DIR too.
engine::Image snap(const std::string& name) {
    engine::Image image = engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
    if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
        image.writePng(std::string(dir) + "/" + name + ".png");
    return image;
}

// Each test opens its own window, since the two need different sizes. The window belongs to the
// fixture and so outlives the engine that a test makes locally.
class LookScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setQuiet(true); }
    // On failure window stays null and whyNot holds the reason, so a test asserts on window before
    // it builds a renderer.
    void open(int w, int h) { window = testing_support::makeOffscreenWindow(whyNot, w, h, 4); }
    void TearDown() override {
        // The screen size is static and outlives the test; the roster's 1280x720 must not reach
        // the next one.
        engine::Screen::set(540, 960);
        engine::Log::setQuiet(false);
    }
    testing_support::StoreReset store{VumSave::Unload};
    std::string whyNot;
    std::shared_ptr<engine::Window> window;
};

// The pixels of the picture's middle third that differ from its top edge band: something stands
// in the middle of the view.
int busyMiddle(const engine::Image& image) {
    const int w = image.width(), h = image.height();
    int n = 0;
    // Every second pixel both ways is compared with the one in its own column at row y / 6. At
    // 540x960 that is 90 x 160 = 14400 samples, with rows 320 to 638 set against rows 53 to 106.
    // Any difference in colour counts.
    for (int y = h / 3; y < 2 * h / 3; y += 2)
        for (int x = w / 3; x < 2 * w / 3; x += 2) n += image.pixel(x, y) != image.pixel(x, y / 6) ? 1 : 0;
    return n;
}

TEST_F(LookScreenshotTest, TheMonsterAtLevelsOneTenAndTwentyInADenseCity) {
    open(540, 960);
    ASSERT_TRUE(window) << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    t.engine.addModule(std::make_unique<engine::Renderer>(window));
    engine::ui::UiRenderer::install(t.engine);
    MatchOptions options;
    options.Level = 47;
    options.Autoplay = true;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.seconds(3.0f);
    DinoProfile& profile = *t.scene().findObjectOfType<GameManager>()->Dino->DinoProfile;
    // Levels must rise, as one match serves all three pictures and the monster is only ever
    // raised.
    for (int level : {1, 10, 20}) {
        // The bot eats meanwhile, so only the gap is added: from level 4, reaching 10 takes 6. A
        // monster already past the level stays as it is.
        if (profile.CurrentLevel < level) profile.NextLevel(level - profile.CurrentLevel);
        // Gives the camera time to glide to the new level's distance.
        t.seconds(3.0f);
        ASSERT_FALSE(runner.Finished()) << runner.Summary().Line();
        const engine::Image image = snap("look_level_" + std::to_string(level));
        ASSERT_FALSE(image.empty());
        // At 540x960 this asks for more than 2592 of the 14400 samples.
        EXPECT_GT(busyMiddle(image), image.width() * image.height() / 200) << "level " << level;
    }
}

// Every monster of the roster in three rows (ids in reading order), then the six rivals, all turned
// toward the camera, each in its idle pose; landscape, to fit them all.
TEST_F(LookScreenshotTest, TheNineteenMonstersAndTheRivalsSideBySide) {
    open(1280, 720);
    ASSERT_TRUE(window) << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    t.engine.addModule(std::make_unique<engine::Renderer>(window));
    engine::Scene& s = t.scene();
    engine::GameObject& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<engine::Light>();
    engine::GameObject& ground = s.createObject("Ground");
    engine::MeshRenderer& grass = ground.addComponent<engine::MeshRenderer>();
    grass.mesh = engine::PrimitiveMesh::Plane;
    grass.size = glm::vec3(200.0f, 1.0f, 200.0f);
    grass.color = glm::vec4(0.45f, 0.72f, 0.42f, 1.0f);

    std::vector<std::string> names;
    for (int id = 0; id < 19; ++id) names.push_back("Monsters/Dino_" + std::to_string(id));
    for (int i = 0; i < 6; ++i) names.push_back("Monsters/Rival_" + std::to_string(i));
    const int perRow = 7;
    for (size_t i = 0; i < names.size(); ++i) {
        engine::GameObject& o = s.instantiate(*t.engine.resources().loadTemplate(names[i]));
        const bool rival = i >= 19;
        const size_t slot = rival ? i - 19 : i;
        // Centres each row: seven slots run from -3 to 3, the six rivals from -2.5 to 2.5.
        const float column = static_cast<float>(slot % perRow) - (rival ? 2.5f : 3.0f);
        // Whole-number division picks the row before the cast: id 9 gives row 1, column -1, so x
        // 7.5 and z -9.5.
        const float row = rival ? 3.0f : static_cast<float>(slot / perRow);
        // x is negated because the camera is turned by 180 degrees; ids then read left to right.
        o.transform().setPosition(glm::vec3(-column * 7.5f, 0.0f, -row * 9.5f));
        o.transform().setEulerAngles({0.0f, 8.0f * column, 0.0f});
        // Only the animator keeps running, so the monsters hold their places while they take their
        // pose.
        for (engine::Component* c : o.getComponents<engine::Component>())
            if (!dynamic_cast<engine::Animator*>(c)) c->setEnabled(false);
        if (engine::Transform* head = o.transform().find("InfoHead")) head->gameObject().setActive(false);
        if (engine::Transform* ring = o.transform().find("WayPoint")) ring->gameObject().setActive(false);
    }
    engine::GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    // Pitched down 40 degrees from a height of 27, the view's centre meets the ground near z -7,
    // among rows that run from 0 to -28.5.
    cam.transform().setPosition(glm::vec3(0.0f, 27.0f, 25.0f));
    cam.transform().setEulerAngles({40.0f, 180.0f, 0.0f});
    cam.addComponent<engine::Camera>().fieldOfView = 45.0f;
    t.seconds(0.5f);
    const engine::Image image = snap("look_roster");
    ASSERT_FALSE(image.empty());
    EXPECT_GT(busyMiddle(image), image.width() * image.height() / 100);
}

}  // namespace
