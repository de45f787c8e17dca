/*
 * Connects the engine's ad service to the game: onEnable starts the service, and its initialized
 * event leads to OnSdkInitialized, which subscribes the handlers, requests the first ads and shows
 * the banner. From then on a repeating check and the ad events keep an interstitial requested,
 * while rewarded videos are requested again after closing or failing to display. A show request
 * records its id, and the later event passes that id to RewardCallback. Only one request is
 * remembered, so a newer one replaces the id of the older. Without an ad service nothing is loaded
 * or shown.
 */
#include "services/AdsManager.h"

#include <cstdlib>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/AdsCapping.h"
#include "services/AttributionManager.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(AdsManager, "AdsManager") {
    type.field("AdRewardId", &AdsManager::AdRewardId)
        .field("AdInterId", &AdsManager::AdInterId)
        .field("AdBannerId", &AdsManager::AdBannerId)
        .field("SdkKey", &AdsManager::SdkKey);
}

namespace {

// ScheduleCheckLoadInters stops and starts the loop under this one name, which keeps a second loop
// from running beside the first.
constexpr const char* kCheckRoutine = "CheckLoadInters";

// Callbacks of the ad service never let an exception reach it.
template <class F>
void guarded(const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::logError("AdsManager: ", what, ": ", e.what());
    } catch (...) {
        engine::logError("AdsManager: ", what, ": unknown error");
    }
}

// Copied first: the callback may replace itself by asking for another reward.
void call(const std::function<void(int)>& callback, int id) {
    // An empty callback is skipped, since calling an empty std::function would throw.
    if (!callback) return;
    auto copy = callback;
    copy(id);
}

}  // namespace

engine::AdService* AdsManager::Ads() const {
    return engine().service<engine::AdService>();
}

// An environment variable that is set but empty counts as missing, and SdkKey is used.
std::string AdsManager::ResolveSdkKey() const {
    const char* fromEnvironment = std::getenv("CHOMP_AD_SDK_KEY");
    return fromEnvironment && *fromEnvironment ? std::string(fromEnvironment) : SdkKey;
}

void AdsManager::onEnable() {
    engine::AdService* ads = Ads();
    if (!ads) return;
    // Subscribed before initialize, so the event is caught even if the service raises it during
    // that call.
    _initialized =
        ads->initialized.subscribe([this] { guarded("initialized", [this] { OnSdkInitialized(); }); });
    ads->initialize(ResolveSdkKey());
}

// The handlers capture this, so their subscriptions are dropped with the enabled state. Enabling
// again restores only the initialized subscription; the others return through OnSdkInitialized.
void AdsManager::onDisable() {
    _initialized.reset();
    _rewardedHandlers.clear();
    _interHandlers.clear();
}

void AdsManager::OnSdkInitialized() {
    InitVideoAds();
    InitInter();
    InitBanner();
    ShowBanner();
}

void AdsManager::InitVideoAds() {
    engine::AdService* ads = Ads();
    if (!ads) return;
    _rewardedHandlers.clear();  // a second initialisation must not double every callback
    auto& e = ads->rewarded;
    _rewardedHandlers.push_back(e.displayFailed.subscribe(
        [this](int code) { guarded("rewarded display failed", [&] { OnRewardedDisplayFailed(code); }); }));
    _rewardedHandlers.push_back(
        e.displayed.subscribe([this] { guarded("rewarded displayed", [this] { OnRewardedDisplayed(); }); }));
    _rewardedHandlers.push_back(
        e.hidden.subscribe([this] { guarded("rewarded hidden", [this] { OnRewardedHidden(); }); }));
    _rewardedHandlers.push_back(e.rewardReceived.subscribe(
        [this](const std::string&, int) { guarded("reward received", [this] { OnRewardReceived(); }); }));
    LoadRewardedAd();
}

void AdsManager::InitInter() {
    engine::AdService* ads = Ads();
    if (!ads) return;
    _interHandlers.clear();
    auto& e = ads->interstitial;
    _interHandlers.push_back(e.loadFailed.subscribe(
        [this](int code) { guarded("interstitial load failed", [&] { OnInterLoadFailed(code); }); }));
    _interHandlers.push_back(e.displayFailed.subscribe(
        [this](int code) { guarded("interstitial display failed", [&] { OnInterDisplayFailed(code); }); }));
    _interHandlers.push_back(
        e.displayed.subscribe([this] { guarded("interstitial displayed", [this] { OnInterDisplayed(); }); }));
    _interHandlers.push_back(
        e.hidden.subscribe([this] { guarded("interstitial hidden", [this] { OnInterHidden(); }); }));
    // A delay of zero skips the loop's first wait, so the first load request does not have to wait
    // for an interval.
    ScheduleCheckLoadInters(0.0f);
}

void AdsManager::InitBanner() {
    if (engine::AdService* ads = Ads())
        ads->createBanner(AdBannerId, engine::BannerPosition::BottomCenter,
                          glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void AdsManager::ShowBanner() {
    if (engine::AdService* ads = Ads()) ads->showBanner(AdBannerId);
}

void AdsManager::DestroyBanner() {
    if (engine::AdService* ads = Ads()) ads->hideBanner(AdBannerId);
}

void AdsManager::LoadRewardedAd() {
    if (engine::AdService* ads = Ads()) ads->loadRewarded(AdRewardId);
}

bool AdsManager::IsVideoAvailable() const {
    engine::AdService* ads = Ads();
    return ads && ads->isRewardedReady(AdRewardId);
}

bool AdsManager::IsInterAvailable() const {
    engine::AdService* ads = Ads();
    return ads && ads->isInterstitialReady(AdInterId);
}

// Restarting the loop also restarts its clock: whatever remained of the old wait is discarded.
void AdsManager::ScheduleCheckLoadInters(float firstDelay) {
    stopRoutine(kCheckRoutine);
    startRoutine(kCheckRoutine, RepeatCheckLoadInters(firstDelay));
}

engine::Routine AdsManager::RepeatCheckLoadInters(float firstDelay) {
    if (firstDelay > 0.0f) co_await engine::WaitSeconds{firstDelay};
    while (true) {
        CheckLoadInters();
        co_await engine::WaitSeconds{kCheckInterval};
    }
}

// Called by the loop and also directly after an interstitial closes, fails to display or is found
// missing. A request made 3 s into the loop's wait moves the next check to 5 s after that request,
// not 2 s. When an interstitial is ready, nothing is requested and the loop keeps its rhythm.
void AdsManager::CheckLoadInters() {
    engine::AdService* ads = Ads();
    if (!ads || IsInterAvailable()) return;
    // The next check comes a full interval after this load request.
    ScheduleCheckLoadInters(kCheckInterval);
    ads->loadInterstitial(AdInterId);
}

void AdsManager::ShowInter() {
    // Marks the request as a plain interstitial, so that OnInterHidden does not pay a reward left
    // from an earlier request.
    _isInterReward = false;
    _id = 0;
    if (!AdsCapping::IsCanShowInter) return;
    // With nothing loaded this opportunity passes: a load is requested, but no capping period
    // starts, so the next call may still show one.
    if (!IsInterAvailable()) {
        CheckLoadInters();
        return;
    }
    GameAnalytic::InterClick();
    GameAnalytic::PlayInterLevel();
    Ads()->showInterstitial(AdInterId);
    HoldGameWhileShowing();
    AdsCapping::Instance().Capping();
}

// Without a ready video the request falls back to an interstitial, which pays the same id to the
// same callback when it closes.
void AdsManager::ShowRewardVideo(int id, std::function<void(int)> success) {
    if (!IsVideoAvailable()) {
        ShowInterReward(id, std::move(success));
        return;
    }
    _id = id;
    // An empty success leaves the earlier callback in place, and that one receives the new id.
    if (success) RewardCallback = std::move(success);
    Ads()->showRewarded(AdRewardId);
    HoldGameWhileShowing();
}

// Stands outside the capping: it neither checks IsCanShowInter nor starts a period. If no
// interstitial is ready, it returns without calling success.
void AdsManager::ShowInterReward(int id, std::function<void(int)> success) {
    _isInterReward = true;
    _id = id;
    if (success) RewardCallback = std::move(success);
    if (!IsInterAvailable()) return;
    Ads()->showInterstitial(AdInterId);
    HoldGameWhileShowing();
}

void AdsManager::HoldGameWhileShowing() {
    // From this very frame: an offer's countdown must not run out under the ad it asked for. The ad
    // service keeps the hold until the ad closes.
    engine::AdService* ads = Ads();
    // Held only if the service reports a full-screen ad, so a show call that put nothing on screen
    // does not freeze the game.
    if (ads && ads->isShowingFullscreen()) engine().time().setHeld(true);
}

void AdsManager::OnRewardedDisplayFailed(int) {
    call(RewardFailedCallback, _id);
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed() {
    GameAnalytic::RewardAds();
}

// Closing pays nothing here, as the payment comes from OnRewardReceived; this only requests the
// next video.
void AdsManager::OnRewardedHidden() {
    LoadRewardedAd();
}

void AdsManager::OnRewardReceived() {
    // What is paid is the caller's business, decided from the id; the label and amount are ignored.
    call(RewardCallback, _id);
    AttributionManager::SendEvent("show_rewarded");
}

// No retry here: the loop asks again at its next check, 5 s after the failed request.
void AdsManager::OnInterLoadFailed(int code) {
    GameAnalytic::InterLoadError();
    GameAnalytic::PlayInterLoadError(std::to_string(code));
}

void AdsManager::OnInterDisplayFailed(int code) {
    CheckLoadInters();
    GameAnalytic::InterShowError();
    GameAnalytic::PlayInterShowError(std::to_string(code));
}

void AdsManager::OnInterDisplayed() {
    GameAnalytic::InterAds();
    AttributionManager::SendEvent("show_inter");
}

void AdsManager::OnInterHidden() {
    if (_isInterReward) {
        call(RewardCallback, _id);
        GameAnalytic::InterRewardAds();
    } else {
        GameAnalytic::InterAds();
    }
    CheckLoadInters();
}
