// The ads manager over the scripted ad service: start-up, the interstitial load check and its
// rescheduling, interstitials with capping and their reports, rewarded videos with the interstitial
// fallback, and the callbacks of the service.
#include "AdsTestFixture.h"

#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DesktopAdService.h"
#include "engine/ui/UiTesting.h"
#include "services/AdsRewardID.h"

namespace {

using namespace ads_test;
using engine::AnalyticsEvent;

using AdsManagerTest = AdsFixture;

// Initialisation is held back until the test completes it by hand, so the frame that placeAds runs
// would expose a manager that asked for an ad too early.
TEST_F(AdsManagerTest, EnablingStartsTheServiceThenLoadsBothFormatsAndShowsTheBanner) {
    ads->autoInitialize = false;
    placeAds(R"([{"type": "AdsManager", "SdkKey": "k-from-the-build"}])");
    EXPECT_EQ(ads->calls, std::vector<std::string>{"initialize"}) << "nothing is asked before initialisation";
    EXPECT_EQ(ads->sdkKey, "k-from-the-build");
    ads->completeInitialization();
    t.frames(1);
    // The whole call list is compared, so order counts as well as content: the rewarded load goes
    // out before the interstitial one, and the banner is created before it is shown.
    EXPECT_EQ(ads->calls,
              (std::vector<std::string>{"initialize", "loadRewarded chomp-rewarded-main",
                                        "loadInterstitial chomp-inter-main", "createBanner chomp-banner-main",
                                        "showBanner chomp-banner-main"}));
    EXPECT_TRUE(ads->banner.visible);
    EXPECT_EQ(ads->banner.position, engine::BannerPosition::BottomCenter);
    EXPECT_EQ(ads->banner.background, glm::vec4(0, 0, 0, 1));
    // Destroying the banner has to take it off the screen in the service too, not just drop the
    // manager's own idea of it.
    manager().DestroyBanner();
    EXPECT_FALSE(ads->banner.visible);
}

TEST_F(AdsManagerTest, TheInterstitialIsCheckedEveryFiveSecondsAndALoadRequestRestartsTheCount) {
    // With nothing ever becoming ready, every check has to issue a load, which makes the load
    // count a direct count of the checks.
    ads->interstitialFill = Fill::Manual;  // loads never finish by themselves
    placeAds();
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 1) << "the first check at once";
    t.seconds(4.9f);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 1);
    // 4.9 s and 0.2 s make 5.1 s since the first check, just past the second one at 5 s.
    t.seconds(0.2f);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 2);
    // A check from elsewhere (here: at 7 s) issues a load, and the next one is 5 s after it.
    t.seconds(1.9f);
    // 5.1 s and 1.9 s put this call at 7 s. It asks for the third load and moves the next check
    // from 10 s to 12 s.
    manager().CheckLoadInters();
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 3);
    // Now at 11.8 s. Had the call at 7 s started a second timer beside the first, the check left
    // at 10 s would have made this count 4.
    t.seconds(4.8f);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 3) << "the old 10 s check is gone";
    // 12.1 s, just past the moved check at 12 s.
    t.seconds(0.3f);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 4);
    // Once one is ready the checks go on but ask for nothing; the check runs on game time.
    ads->completeLoad(AdFormat::Interstitial, true);
    // Twenty seconds leave room for about four more checks, so an unchanged count means that they
    // found the loaded ad and asked for nothing.
    t.seconds(20.0f);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 4);
}

TEST_F(AdsManagerTest, AnInterstitialIsCappedForThirtySecondsOfGameTimeAcrossSceneLoads) {
    placeAds();
    manager().ShowInter();
    EXPECT_EQ(inters(), 1);
    EXPECT_FALSE(AdsCapping::IsCanShowInter);
    t.frames(1);  // shown and closed; the close reloads
    ASSERT_TRUE(manager().IsInterAvailable());
    // The first interstitial has already sent its click event; clearing here lets the count below
    // speak for the second request alone.
    analytics->events.clear();
    t.seconds(10.0f);
    manager().ShowInter();
    // The show count belongs to the service, which outlives the scenes, so it adds up over the
    // whole test and a dropped request leaves it where it was.
    EXPECT_EQ(inters(), 1) << "dropped 10 s after the first";
    // The capping is tested before the click is reported: a dropped request leaves no trace in
    // analytics.
    EXPECT_EQ(count("i_inter_click"), 0);
    // Paused, the capping waits; a scene load does not cut it short either.
    t.engine.time().setTimeScale(0.0f);
    // Forty seconds of frames at time scale 0 would be more than the whole capping if it were
    // counted in real time.
    t.seconds(40.0f);
    t.engine.time().setTimeScale(1.0f);
    nextScene();
    t.engine.scheduler().killAll();  // what every match end does to the match's routines
    manager().ShowInter();
    EXPECT_EQ(inters(), 1) << "still capped in the new scene";
    // The two frames taken off are the one after the first show and the one inside nextScene, both
    // run at normal speed. 1/60 + 10 + 1/60 + 21 - 2/60 gives exactly 31 s; the paused 40 s add
    // nothing.
    t.seconds(21.0f - 2.0f / 60.0f);  // 31 s of game time after the first
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
    manager().ShowInter();
    EXPECT_EQ(inters(), 2);
}

TEST_F(AdsManagerTest, TheCappingCanBeIgnoredAndNeverTouchesRewardsOrTheirFallback) {
    placeAds(R"([{"type": "AdsCapping", "IsIgnore": true}])");
    manager().ShowInter();
    // This frame closes the first interstitial and loads another. Without it the second request
    // could be dropped for want of an ad, which would say nothing about the capping.
    t.frames(1);
    manager().ShowInter();
    EXPECT_EQ(inters(), 2);
    // When ignored, the capping is not even started by a show, so the flag stays true right after
    // two of them.
    EXPECT_TRUE(AdsCapping::IsCanShowInter);
}

TEST_F(AdsManagerTest, AShownInterstitialIsReportedAtEachStep) {
    placeAds();
    manager().ShowInter();
    // Both events are sent inside ShowInter itself, before the service has had a frame to display
    // anything.
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"i_inter_click", "Inter_Ads"}));
    // The value is the current level, which the fixture sets to 7.
    EXPECT_EQ(analytics->events[1].value, "7");
    // Zero means that no reward hangs on this interstitial; the fallback for a missing video is
    // the case where an id waits here.
    EXPECT_EQ(manager().PendingRewardId(), 0);
    t.frames(1);
    EXPECT_EQ(analytics->names(),
              (std::vector<std::string>{"i_inter_click", "Inter_Ads", "i_inter", "i_inter"}))
        << "displayed, then closed";
    // Analytics gets i_inter twice, for display and for close, but attribution must count the
    // interstitial once.
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0], (AnalyticsEvent{{}, "show_inter", "af_currency", "USD", true}));
}

TEST_F(AdsManagerTest, WithNoInterstitialReadyTheRequestIsDroppedAfterALoad) {
    ads->interstitialFill = Fill::Manual;
    placeAds();
    // The check at start has already asked for a load that stays pending, so the test compares
    // with this number and not with zero.
    const int loads = ads->loadCount(AdFormat::Interstitial);
    manager().ShowInter();
    EXPECT_EQ(inters(), 0);
    // The request is turned into one extra load and then forgotten; the player is not shown a late
    // interstitial when that load arrives.
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), loads + 1);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "no capping for what was not shown";
}

TEST_F(AdsManagerTest, NoVideoButAnInterstitialPaysTheRewardWhenTheInterstitialCloses) {
    ads->rewardedFill = Fill::Manual;
    // The interstitial stays up until the test closes it, which separates the moment of showing
    // from the moment of paying.
    ads->interstitialOutcome = Outcome::Manual;
    placeAds();
    std::vector<int> paid;
    manager().ShowRewardVideo(AdsRewardID::WinX3, [&](int id) { paid.push_back(id); });
    EXPECT_EQ(inters(), 1);
    // This state tells the close handler that a reward is owed, so that an ordinary interstitial
    // pays nothing.
    EXPECT_TRUE(manager().IsInterReward());
    EXPECT_TRUE(AdsCapping::IsCanShowInter) << "the fallback starts no capping";
    t.frames(1);
    EXPECT_TRUE(paid.empty()) << "not before it closes";
    ads->interstitialFill = Fill::Manual;  // the reload after closing stays pending
    ads->closeInterstitial();
    t.frames(1);
    // 4 is the id of WinX3: the callback receives the id that was asked for, although an
    // interstitial stood in for the video.
    EXPECT_EQ(paid, std::vector<int>{4});
    EXPECT_EQ(analytics->names(), (std::vector<std::string>{"i_inter", "i_inter_reward"}))
        << "no click or level report for the fallback";
    // With neither format ready nothing happens and no callback ever comes.
    ASSERT_FALSE(manager().IsInterAvailable());
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int id) { paid.push_back(id); });
    // A second of frames gives a late callback the chance to turn up. Callers must therefore not
    // wait for an answer to every request.
    t.seconds(1.0f);
    EXPECT_EQ(paid, std::vector<int>{4});
    EXPECT_EQ(inters(), 1);
}

TEST_F(AdsManagerTest, AWatchedVideoPaysFirstAndIsAttributedAfterwardsASkippedOneNeither) {
    placeAds();
    ASSERT_TRUE(manager().IsVideoAvailable());
    // 99 cannot be a real count here, so the 0 expected below also proves that the callback ran
    // and wrote it.
    size_t attributedWhenPaid = 99;
    std::vector<int> paid;
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int id) {
        paid.push_back(id);
        attributedWhenPaid = attribution->events.size();
    });
    EXPECT_EQ(ads->showCount(AdFormat::Rewarded), 1);
    // The id is kept from the request until the reward arrives, since the service's callback has
    // to be matched to what the player asked for.
    EXPECT_EQ(manager().PendingRewardId(), AdsRewardID::Revive);
    t.frames(1);
    EXPECT_EQ(count("i_reward"), 1);
    ads->finishRewarded(true);
    t.frames(1);
    // 3 is the id of Revive.
    EXPECT_EQ(paid, std::vector<int>{3});
    EXPECT_EQ(attributedWhenPaid, 0u) << "the reward callback runs before the attribution";
    EXPECT_EQ(attributionNames(), std::vector<std::string>{"show_rewarded"});
    EXPECT_EQ(attribution->events[0].parameter, "af_currency");
    EXPECT_EQ(attribution->events[0].value, "USD");
    // One load at start and one when the video was hidden. Without the second, the next request
    // would find no video.
    EXPECT_EQ(ads->loadCount(AdFormat::Rewarded), 2) << "hidden loads the next one";

    // A request without a callback keeps the previous one; a skipped video pays nothing.
    manager().ShowRewardVideo(AdsRewardID::FreeMeat, nullptr);
    t.frames(1);
    ads->finishRewarded(false);
    t.frames(1);
    EXPECT_EQ(paid, std::vector<int>{3});
    // Still the single entry of the first video: a skipped one is neither paid nor attributed.
    EXPECT_EQ(attributionNames(), std::vector<std::string>{"show_rewarded"});
    manager().ShowRewardVideo(AdsRewardID::FreeMeat, nullptr);
    t.frames(1);
    ads->finishRewarded(true);
    t.frames(1);
    // 6 is FreeMeat, delivered to the lambda of the first request because both later ones passed
    // null. The id follows the latest request while the callback stays, so a caller passing null
    // can wake an older listener.
    EXPECT_EQ(paid, (std::vector<int>{3, 6}));
}

TEST_F(AdsManagerTest, AFailedVideoLoadIsNeverRetriedSoRewardsTakeTheFallbackFromThenOn) {
    ads->rewardedFill = Fill::NotFilled;
    placeAds();
    t.frames(1);
    EXPECT_EQ(ads->loadCount(AdFormat::Rewarded), 1);
    std::vector<int> paid;
    for (int id : {AdsRewardID::BuyDino, AdsRewardID::UpgradeDino}) {
        // 31 s outlast the thirty-second capping and span several interstitial checks, none of
        // which may ask for a rewarded load as well.
        t.seconds(31.0f);
        manager().ShowRewardVideo(id, [&](int got) { paid.push_back(got); });
        t.frames(1);
    }
    // The ids of BuyDino and UpgradeDino, each paid by an interstitial that closed within the
    // frame after its request.
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
    EXPECT_EQ(ads->showCount(AdFormat::Rewarded), 0);
    EXPECT_EQ(ads->loadCount(AdFormat::Rewarded), 1) << "no second load, ever";
    EXPECT_EQ(count("i_inter_reward"), 2);
}

TEST_F(AdsManagerTest, FailuresOfTheServiceAreReportedAndReloaded) {
    ads->interstitialFill = Fill::Manual;
    ads->rewardedOutcome = Outcome::DisplayFails;
    ads->displayErrorCode = 17;
    placeAds();
    std::vector<int> failed;
    manager().RewardFailedCallback = [&](int id) { failed.push_back(id); };
    // No reward callback is needed here, because a video that fails to display reports through
    // RewardFailedCallback instead.
    manager().ShowRewardVideo(AdsRewardID::LoseX3, nullptr);
    t.frames(1);
    // 5 is LoseX3, so the failure names the reward that was lost.
    EXPECT_EQ(failed, std::vector<int>{5});
    EXPECT_EQ(ads->loadCount(AdFormat::Rewarded), 2) << "a display failure loads a new video";

    // The interstitial: a failed load, then a failed display (which asks for a load at once).
    ads->completeLoad(AdFormat::Interstitial, false, -1009);
    t.frames(1);
    ads->completeLoad(AdFormat::Interstitial, true);
    ads->interstitialOutcome = Outcome::DisplayFails;
    manager().ShowInter();
    // Drops the load error as well as the click and level events that ShowInter has just sent.
    // What remains to compare comes from the display failure alone.
    analytics->events.clear();
    const int loads = ads->loadCount(AdFormat::Interstitial);
    t.frames(1);
    EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), loads + 1);
    // Two events for one failure: a plain one for counting, then one carrying the error code 17 as
    // text.
    const std::vector<AnalyticsEvent> expected = {{{}, "i_inter_error", "", "", false},
                                                  {{}, "Show_Inter_Error", "ShowError", "17", false}};
    EXPECT_EQ(analytics->events, expected);
    // Attribution hears of ads that were really shown, so neither failure may leave an entry.
    EXPECT_TRUE(attribution->events.empty());
}

TEST_F(AdsManagerTest, ALoadErrorIsReportedWithItsCode) {
    ads->interstitialFill = Fill::NotFilled;
    ads->loadErrorCode = -1009;
    // Keeps the rewarded load pending, so the interstitial is the only format with a result to
    // report.
    ads->rewardedFill = Fill::Manual;
    placeAds();
    t.frames(1);
    // One pair for one failed load. The two frames run so far are well short of the next
    // five-second check, so a second attempt cannot have added another.
    const std::vector<AnalyticsEvent> expected = {{{}, "i_inter_load_error", "", "", false},
                                                  {{}, "Load_Inter_Error", "LoadError", "-1009", false}};
    EXPECT_EQ(analytics->events, expected);
}

TEST_F(AdsManagerTest, AttributionAndCallbackErrorsAreLoggedAndSwallowed) {
    engine::LogCapture capture;
    placeAds();
    attribution->throwMessage = "network down";
    int paid = 0;
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++paid; });
    ads->finishRewarded(true);
    t.frames(2);
    // The player is paid even though attribution throws, which holds because the reward callback
    // runs first.
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(capture.hasError("Attribution Error: network down")) << capture.errors();
    // A throwing reward callback does not stop the next video from loading.
    manager().ShowRewardVideo(AdsRewardID::Revive, [](int) { throw std::runtime_error("popup gone"); });
    ads->finishRewarded(true);
    // Taken before the frame that delivers the result, so the reload after hiding counts as the
    // one extra load.
    const int loads = ads->loadCount(AdFormat::Rewarded);
    t.frames(1);
    EXPECT_TRUE(capture.hasError("popup gone"));
    EXPECT_EQ(ads->loadCount(AdFormat::Rewarded), loads + 1);
}

TEST_F(AdsManagerTest, ASceneLoadLeavesNoHandlerBehindAndTheNextSceneStartsAgain) {
    placeAds();
    ads->interstitialOutcome = Outcome::Manual;
    int paid = 0;
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++paid; });
    // The video is still up when its manager is destroyed with the old scene, while the service
    // and its events live on.
    nextScene();
    ads->finishRewarded(true);  // arrives after its manager is gone
    t.frames(1);
    EXPECT_EQ(paid, 0);
    // A manager that did not unsubscribe would make this 2, and its handler would be called on a
    // destroyed object.
    EXPECT_EQ(ads->rewarded.rewardReceived.subscriberCount(), 1u) << "only the new manager listens";
    EXPECT_EQ(ads->interstitial.hidden.subscriberCount(), 1u);
    EXPECT_EQ(ads->showCount(AdFormat::Banner), 2) << "the banner again in the new scene";
}

TEST_F(AdsManagerTest, OnTheDesktopARevivePaidByAVideoWorksWhileTheGameIsPaused) {
    auto desktop = std::make_shared<engine::DesktopAdService>();
    // Replaces the scripted service, so the fixture's ads object gets no further calls and the
    // checks below must ask the desktop one.
    engine::AdService::install(t.engine, desktop);
    placeAds();
    // Initialisation and loading take time on this service; the extra 0.2 s covers the frames
    // between the two steps.
    t.seconds(desktop->timing.initialize + desktop->timing.load + 0.2f);
    ASSERT_TRUE(manager().IsVideoAvailable());
    ASSERT_TRUE(desktop->bannerVisible());
    t.engine.time().setTimeScale(0.0f);  // behind the revive popup
    int paid = 0;
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int id) { paid += id; });
    // Game time stands still, so the video can only reach its end on unscaled time. A revive would
    // otherwise hang behind its own popup.
    t.seconds(desktop->timing.rewarded + 0.1f);
    // The callback adds the id instead of counting calls: 3 means Revive paid once, while a double
    // payment would give 6.
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(attributionNames(), std::vector<std::string>{"show_rewarded"});
    // The reward is already paid at this point; the button only closes the video, which in turn
    // starts the next load.
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "AdClose"));
    t.seconds(desktop->timing.load + 0.1f);
    EXPECT_FALSE(desktop->isShowingFullscreen());
    EXPECT_TRUE(manager().IsVideoAvailable()) << "the next video loaded after the close";
}

TEST_F(AdsManagerTest, WithoutAnAdServiceEveryRequestIsANoOp) {
    t.engine.setService<engine::AdService>(nullptr);
    placeAds();
    int paid = 0;
    manager().ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++paid; });
    manager().ShowInter();
    manager().CheckLoadInters();
    // Long enough for the five-second check to come round once, which must also cope with having
    // no service.
    t.seconds(6.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(manager().IsVideoAvailable());
    // The scripted service still exists but is no longer installed. An empty list shows that
    // nothing reached it, not even during set-up.
    EXPECT_TRUE(ads->calls.empty());
}

}  // namespace
