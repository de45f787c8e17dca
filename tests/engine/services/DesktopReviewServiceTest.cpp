// The desktop review flow: a request answers with its info, a launch shows the panel until the
// player submits stars or says not now, a scene load ends it, and a launch with stale info fails.
// The last test draws the panel (needs a GL context; CHOMP_SCREENSHOT_DIR keeps the picture).
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenGl.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/services/DesktopReviewService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTesting.h"

namespace {

using namespace engine;

class DesktopReviewServiceTest : public ::testing::Test {
protected:
    void SetUp() override { FrameService::drive(t.engine, review); }

    // A request and its launch; the panel is up after the frame.
    std::shared_ptr<const ReviewOperation> launch() {
        // Takes the flow up to the visible panel and returns the operation still open, so the
        // caller decides how it ends.
        auto request = review->requestReviewFlow();
        EXPECT_FALSE(request->done) << "answers come later, never from inside the call";
        t.frames(1);
        EXPECT_TRUE(request->done);
        EXPECT_TRUE(request->error.empty());
        auto op = review->launchReviewFlow(request->info);
        t.frames(1);
        return op;
    }
    // A panel that was never built and one that is hidden both count as down.
    bool panelUp() {
        GameObject* panel = t.scene().find("ReviewPanel");
        return panel && panel->activeInHierarchy();
    }
    // Runs a frame after the press so that its effect can be checked at once. The result tells
    // whether the button could be pressed at all.
    bool press(const char* name) {
        const bool pressed = ui::pressButton(t.scene(), name);
        t.frames(1);
        return pressed;
    }

    testing_support::StoreReset store;
    testing_support::TestEngine t;
    // Declared last and so destroyed first, while the engine it was built with still exists.
    std::shared_ptr<DesktopReviewService> review =
        std::make_shared<DesktopReviewService>(t.engine, ReviewPanelText{"Enjoying it?"});
};

TEST_F(DesktopReviewServiceTest, SubmittedStarsEndTheFlowAndAreKept) {
    auto op = launch();
    EXPECT_TRUE(panelUp());
    EXPECT_FALSE(ui::findButton(t.scene(), "ReviewSubmit")) << "no submitting without a star";
    ASSERT_TRUE(press("ReviewStar4"));
    EXPECT_EQ(review->stars(), 4);
    ASSERT_TRUE(press("ReviewSubmit"));
    t.frames(1);
    EXPECT_TRUE(op->done);
    EXPECT_TRUE(op->error.empty());
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(Prefs::getInt(DesktopReviewService::kStarsKey), 4);
}

TEST_F(DesktopReviewServiceTest, NotNowAndASceneLoadEndTheFlowWithoutAReview) {
    auto first = launch();
    // A star is chosen on purpose before saying not now: the check for the key at the end proves
    // that a choice alone is not kept, only a submitted one.
    ASSERT_TRUE(press("ReviewStar2"));
    ASSERT_TRUE(press("ReviewNotNow"));
    t.frames(1);
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(panelUp());

    // Also shows that the same service can run a new flow once the first has ended.
    auto second = launch();
    t.engine.registerScene("Next", [](Scene&) {});
    t.engine.loadScene("Next");
    t.frames(2);
    EXPECT_TRUE(second->done);
    EXPECT_FALSE(panelUp());
    EXPECT_FALSE(Prefs::hasKey(DesktopReviewService::kStarsKey));
}

TEST_F(DesktopReviewServiceTest, ALaunchNeedsTheInfoOfTheLastRequestAndOneFlowAtATime) {
    // No request was made, so this info matches none. The launch still returns an operation, and
    // the refusal is read from its error after a frame.
    auto stale = review->launchReviewFlow(ReviewInfo{7});
    t.frames(1);
    EXPECT_TRUE(stale->done);
    EXPECT_FALSE(stale->error.empty());
    EXPECT_FALSE(panelUp());

    auto op = launch();
    auto again = review->requestReviewFlow();
    t.frames(1);
    EXPECT_FALSE(again->error.empty()) << "a flow is on screen";
    // The refused request must not disturb the flow that is already on screen.
    EXPECT_FALSE(op->done);
}

class ReviewPanelRenderTest : public DesktopReviewServiceTest {
protected:
    // One window serves the whole suite. When none can be made, skip_ holds the reason and the
    // test reports it instead of failing.
    static void SetUpTestSuite() { window_ = testing_support::makeOffscreenWindow(skip_); }
    static void TearDownTestSuite() { window_.reset(); }
    void TearDown() override {
        Screen::set(540, 960);
        DesktopReviewServiceTest::TearDown();
    }
    static inline std::unique_ptr<Window> window_;
    static inline std::string skip_;
};

TEST_F(ReviewPanelRenderTest, TheCardWithItsStarsCoversTheGame) {
    if (!window_) GTEST_SKIP() << "no GL context: " << skip_;
    launch();
    ASSERT_TRUE(press("ReviewStar3"));
    engine::Image img = testing_support::renderUi(t.engine, 540, 960, "review_panel.png");
    // This green is the game's background, so an undimmed corner would match it.
    EXPECT_FALSE(testing_support::near(img.pixel(5, 5), 0x5c9e6b, 8)) << "the veil dims the game";
    // The chosen stars are bright yellow, the others grey, on the row across the card's middle.
    const int row = 480 - 5;
    int yellow = 0, grey = 0;
    for (int x = 0; x < 540; ++x) {
        // near() adds one for each matching pixel, so the sums are widths in pixels along this
        // single row.
        yellow += testing_support::near(img.pixel(x, row), 0xf5c842, 60);
        grey += testing_support::near(img.pixel(x, row), 0x8c8c94, 40);
    }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(grey, 20);
}

}  // namespace
