// Draws the desktop house ads with OpenGL and checks the pictures: the banner's black strip at the
// bottom, the veil over the whole game, the sky-blue card in the middle, the title's glyphs and the
// rewarded progress bar. Needs a GL context (SDL's offscreen driver or a display); set
// CHOMP_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenGl.h"
#include "TestEngine.h"
#include "engine/platform/Window.h"
#include "engine/services/DesktopAdService.h"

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

    engine::Image render(int w, int h, const std::string& file) {
        return testing_support::renderUi(t.engine, w, h, file);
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
