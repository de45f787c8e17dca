// The rating popup: offered by the win at the rating level only, its stars, the review flow behind
// five stars, and every answer (closing too) being the last.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../match/results/ResultsStage.h"
#include "data/GameModels.h"
#include "engine/services/ScriptedReviewService.h"
#include "engine/ui/Image.h"
#include "services/PopupRate.h"
#include "services/ReviewExecute.h"

namespace {

// Adds a scripted review service and the loaded rating popup to the results stage, whose helpers
// load, press and find the tests use.
class PopupRateTest : public results_test::ResultsTest {
protected:
    void SetUp() override {
        // Must come first: the lines below already use the engine that `t` points to.
        ResultsTest::SetUp();
        review = std::make_shared<engine::ScriptedReviewService>(t->engine);
        t->engine.setService<engine::ReviewService>(review);
        popup = &load("UI/PopupRate");
    }
    // The win popup's call, with the highest level reached at `maxLevel`.
    void winAt(int maxLevel) {
        // Sets the level directly, without playing a match, because the offer depends on the
        // highest level reached.
        GameModels::GetGameData().MaxLevel = maxLevel;
        UiManager::Instance().ShowRate();
        t->frames(1);
    }
    bool open() { return PopupRate::Instance().PopupBase->IsShow; }
    // Which stars wear the chosen colour, 1 to 5.
    std::vector<int> coloured() {
        std::vector<int> out;
        const PopupRate& rate = PopupRate::Instance();
        // Compares each star's present colour with the chosen one and turns the index from 0 into
        // a star number from 1. It can be read after the popup has closed, as the tests do.
        for (size_t i = 0; i < rate.StarList.size(); ++i)
            if (rate.StarList[i]->color == rate.StarColor) out.push_back(static_cast<int>(i) + 1);
        return out;
    }

    std::shared_ptr<engine::ScriptedReviewService> review;
    engine::GameObject* popup = nullptr;
};

TEST_F(PopupRateTest, OnlyAWinAtTheRatingLevelOffersIt) {
    EXPECT_EQ(PopupRate::Instance().StarList.size(), 5u);
    // 4 and 6 lie on either side of the rating level and 12 far above it, so the match must be
    // exact and not "at least 5". They run before 5, while the popup has not been opened yet.
    for (int level : {4, 6, 12}) {
        winAt(level);
        EXPECT_FALSE(open()) << level;
    }
    winAt(5);
    EXPECT_TRUE(open());
}

TEST_F(PopupRateTest, TheStoredRatingLevelDecides) {
    GameSave::SaveRateLevel(7);
    winAt(5);
    EXPECT_FALSE(open());
    winAt(7);
    EXPECT_TRUE(open());
}

TEST_F(PopupRateTest, ThreeStarsColourOneToThreeCloseAndStartNoReview) {
    winAt(5);
    ASSERT_TRUE(press("Star3"));
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(open());
    EXPECT_TRUE(GameSave::IsHasRate());
    // As many frames as the five-star test allows for its two calls, so a review started late
    // would be recorded by now.
    t->frames(3);
    EXPECT_TRUE(review->calls.empty());
}

TEST_F(PopupRateTest, FiveStarsRunTheReviewFlowToItsEnd) {
    winAt(5);
    ASSERT_TRUE(press("Star5"));
    EXPECT_EQ(coloured(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(open());
    EXPECT_TRUE(GameSave::IsHasRate());
    t->frames(3);
    EXPECT_EQ(review->calls, (std::vector<std::string>{"requestReviewFlow", "launchReviewFlow 1"}));
    ReviewExecute& flow = ReviewExecute::Instance();
    // The flow keeps its review info and counts as running until the service reports the end of
    // the launch; finishLaunch() plays that part, and the frames after it let the flow clean up.
    EXPECT_TRUE(flow.playReviewInfo.has_value());
    EXPECT_TRUE(flow.Running());
    review->finishLaunch();
    t->frames(2);
    EXPECT_FALSE(flow.playReviewInfo.has_value());
    EXPECT_FALSE(flow.Running());
}

TEST_F(PopupRateTest, ARefusedRequestEndsTheFlowQuietly) {
    review->requestError = "no store account";
    winAt(5);
    ASSERT_TRUE(press("Star5"));
    t->frames(3);
    // Only the request is recorded: without review info there is nothing to launch, and the flow
    // has to stop instead of waiting.
    EXPECT_EQ(review->calls, std::vector<std::string>{"requestReviewFlow"});
    EXPECT_FALSE(ReviewExecute::Instance().Running());
}

TEST_F(PopupRateTest, WithoutAReviewServiceFiveStarsLogRateFailedAndStillCount) {
    // Installing an empty pointer removes the service that SetUp provided.
    t->engine.setService<engine::ReviewService>(std::shared_ptr<engine::ReviewService>());
    engine::LogCapture log;
    winAt(5);
    ASSERT_TRUE(press("Star5"));
    EXPECT_NE(log.infos().find("RATE FAILED"), std::string::npos);
    EXPECT_TRUE(GameSave::IsHasRate());
}

TEST_F(PopupRateTest, ClosingWithoutAStarIsAnAnswerToo) {
    winAt(5);
    ASSERT_TRUE(press("ButtonClose"));
    EXPECT_TRUE(coloured().empty());
    EXPECT_TRUE(GameSave::IsHasRate());
    // Gives the close animation time to end; IsShow turns false earlier than the panel is
    // deactivated.
    t->seconds(1.0f);
    EXPECT_FALSE(find(*popup, "Panel")->activeSelf()) << "the close animation has ended";
    // The level fits again, so only the recorded answer can keep the popup closed.
    winAt(5);
    EXPECT_FALSE(open()) << "never asked again";
}

}  // namespace
