// Pacing of interstitials around the result popups: at the opening, at the leaving button, or
// alternating from match to match (each match in a scene of its own, as in the game).
#include "AdsTestFixture.h"

namespace {

using namespace ads_test;

class AdsShowTest : public AdsFixture {
protected:
    // What a result popup does with the pacing, with the interstitials asked for at each moment.
    int popupOpens() {
        const int before = inters();
        AdsShow::Instance().ShowInterDirect();
        AdsShow::Instance().ShowInterInterspersed(AdsShowType::Direct, false);
        t.frames(1);
        return inters() - before;
    }
    int popupLeft(bool watchedAds = false) {
        const int before = inters();
        AdsShow::Instance().ShowInterEvent(watchedAds);
        AdsShow::Instance().ShowInterInterspersed(AdsShowType::Event, watchedAds);
        t.frames(1);
        return inters() - before;
    }
    // A match in a new scene, long enough for the capping to be over by its end.
    void playMatch(const std::string& mode) {
        nextScene(R"([{"type": "AdsShow", "Type": ")" + mode + R"("}])");
        AdsShow::Instance().ResetInterspersed();
        t.seconds(31.0f);
    }
};

TEST_F(AdsShowTest, DirectAndEventModesAskAtTheirOwnMomentOnly) {
    struct Case {
        const char* mode;
        int atOpening, atLeaving;
    };
    for (Case c : {Case{"Direct", 1, 0}, Case{"Event", 0, 1}}) {
        SCOPED_TRACE(c.mode);
        playMatch(c.mode);
        EXPECT_EQ(popupOpens(), c.atOpening);
        EXPECT_EQ(popupLeft(true), c.atLeaving);
    }
}

TEST_F(AdsShowTest, InterspersedAlternatesLeavingOpeningLeavingOverThreeMatches) {
    placeAds();  // the first scene creates the pacing in mode Interspersed
    EXPECT_EQ(AdsShow::Instance().TypeInterspersed(), AdsShowType::Event);
    const std::pair<int, int> expected[] = {{0, 1}, {1, 0}, {0, 1}};
    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match + 1));
        playMatch("Interspersed");
        EXPECT_FALSE(AdsShow::Instance().IsShowInterspersed());
        EXPECT_EQ(popupOpens(), expected[match].first);
        EXPECT_EQ(popupLeft(), expected[match].second);
    }
    EXPECT_EQ(inters(), 3);
}

TEST_F(AdsShowTest, ACappedMomentChangesNothingAndTheSameMomentGetsTheNextChance) {
    placeAds();
    AdsShow::Instance().ResetInterspersed();
    AdsManager::Instance().ShowInter();  // something else showed one a moment ago
    ASSERT_FALSE(AdsCapping::IsCanShowInter);
    EXPECT_EQ(popupOpens(), 0);
    EXPECT_EQ(popupLeft(), 0);
    EXPECT_EQ(AdsShow::Instance().TypeInterspersed(), AdsShowType::Event) << "not flipped";
    playMatch("Interspersed");
    EXPECT_EQ(popupOpens(), 0);
    EXPECT_EQ(popupLeft(), 1) << "the leaving moment again";
    EXPECT_EQ(AdsShow::Instance().TypeInterspersed(), AdsShowType::Direct);
}

TEST_F(AdsShowTest, InterspersedShowsAtMostOnceAMatchAndResetsAtTheNextStart) {
    placeAds();
    playMatch("Interspersed");
    EXPECT_EQ(popupLeft(), 1);  // match 1; the opening is next
    playMatch("Interspersed");
    EXPECT_EQ(popupOpens(), 1);
    EXPECT_TRUE(AdsShow::Instance().IsShowInterspersed());
    t.seconds(31.0f);
    EXPECT_EQ(popupOpens(), 0) << "a second result popup of the same match";
    EXPECT_EQ(popupLeft(), 0);
    AdsShow::Instance().ResetInterspersed();
    EXPECT_FALSE(AdsShow::Instance().IsShowInterspersed());
}

}  // namespace
