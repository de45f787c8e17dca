// Draws the desktop house ads with OpenGL and checks the pictures: the banner's black strip at the
// bottom, the veil over the whole game, the sky-blue card in the middle, the title's glyphs and the
// rewarded progress bar. Needs a GL context (SDL's offscreen driver or a display); set
// CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OffscreenGl.h"
#include "TestEngine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/services/DesktopAdService.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

using testing_support::hex;
using testing_support::near;

class AdRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window_ = testing_support::makeOffscreenWindow(skip_); }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context: " << skip_;
        AdService::install(t.engine, ads);
        ads->initialize("");
        t.seconds(0.5f);
        ads->createBanner("b", BannerPosition::BottomCenter, glm::vec4(0, 0, 0, 1));
        ads->showBanner("b");
        ads->loadInterstitial("i");
        ads->loadRewarded("r");
        t.seconds(ads->timing.load + 0.1f);
    }
    void TearDown() override { Screen::set(540, 960); }

    // Lays out and draws the scene's UI over the city's grass into a w x h framebuffer.
    engine::Image render(int w, int h, const std::string& file) {
        GLuint fbo = 0, color = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glViewport(0, 0, w, h);
        glClearColor(0.36f, 0.62f, 0.42f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        Screen::set(w, h);
        auto& ui = ui::UiSystem::of(t.scene());
        ui.layout();
        ui::UiDrawList list;
        ui.buildDrawList(list, {w, h});
        ui::UiRenderer::install(t.engine).draw(list, {w, h});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        engine::Image img = engine::Image::readFramebuffer(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        // Kept only when asked for, like the other screenshot tests.
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            img.writePng((std::filesystem::path(dir) / file).string());
        return img;
    }

    testing_support::TestEngine t;
    std::shared_ptr<DesktopAdService> ads = std::make_shared<DesktopAdService>();
    static inline std::unique_ptr<Window> window_;
    static inline std::string skip_;
};

TEST_F(AdRenderTest, BannerAloneLeavesTheGameVisible) {
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        engine::Image img = render(size.x, size.y, "ads_banner_" + std::to_string(size.x) + ".png");
        EXPECT_TRUE(near(img.pixel(size.x / 2, size.y / 2), 0x5c9e6b, 8)) << "the game shows";
        EXPECT_TRUE(near(img.pixel(2, size.y - 3), 0x000000, 8)) << "black strip, left end";
        EXPECT_TRUE(near(img.pixel(size.x - 3, size.y - 3), 0x000000, 8)) << "black strip, right end";
        // The ad on the strip: the yellow title somewhere on the bottom rows.
        int yellow = 0;
        for (int y = size.y - 70; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) yellow += near(img.pixel(x, y), 0xffe14d, 30);
        EXPECT_GT(yellow, 50);
    }
}

TEST_F(AdRenderTest, InterstitialAndRewardedCoverTheGame) {
    ads->showInterstitial("i");
    t.seconds(1.0f);
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        engine::Image img = render(size.x, size.y, "ads_interstitial_" + std::to_string(size.x) + ".png");
        const float s = std::min(size.x / 1080.0f, size.y / 1920.0f);
        EXPECT_TRUE(near(img.pixel(3, size.y / 2), 0x10141c, 12)) << "the veil covers the game";
        EXPECT_TRUE(near(img.pixel(size.x / 2, static_cast<int>(size.y / 2 - 725 * s)), 0x5dabf9, 16))
            << "the sky-blue card";
        int yellow = 0;  // the title
        for (int y = static_cast<int>(size.y / 2 - 680 * s); y < size.y / 2 - 540 * s; ++y)
            for (int x = 0; x < size.x; ++x) yellow += near(img.pixel(x, y), 0xffe14d, 30);
        EXPECT_GT(yellow, 3000 * s * s);
    }
    t.seconds(ads->timing.interstitial);
    render(540, 960, "ads_interstitial_close.png");
    ads->close();
    t.frames(1);

    ads->showRewarded("r");
    t.seconds(ads->timing.rewarded * 0.5f);
    engine::Image img = render(540, 960, "ads_rewarded.png");
    // The progress bar: yellow from its left end to about half way, on its middle row.
    const int barY = 960 - 112;
    int first = -1, last = -1;
    for (int x = 0; x < 540; ++x)
        if (near(img.pixel(x, barY), 0xffe14d, 30)) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0) << "no progress bar";
    EXPECT_NEAR(first, 270 - 225, 3);
    EXPECT_NEAR(last - first, 450 * 0.5f, 12);
}

}  // namespace
