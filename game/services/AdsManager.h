#pragma once
// The game's side of advertising: starts the ad service when its object is enabled, shows the
// banner, interstitials (capped by AdsCapping) and rewarded videos, and reports the ad moments to
// analytics and attribution. Callers ask for a reward with ShowRewardVideo and act on the id they
// get back. The game stands still while a full-screen ad is up (time, spawners, countdowns, rivals)
// and goes on where it stood, so an offer open under the video is still open when it pays.
//
// Content: {"type": "AdsManager", "AdRewardId": "...", "AdInterId": "...", "AdBannerId": "...",
//           "SdkKey": ""}
// The SDK key is the app's secret with the ad network: the environment variable CHOMP_AD_SDK_KEY,
// when set, wins over SdkKey. It is handed to the service and never logged.
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/Routine.h"
#include "engine/services/AdService.h"

class AdsManager : public Tavrik::SingletonGame<AdsManager> {
public:
    std::string AdRewardId;
    std::string AdInterId;
    std::string AdBannerId;
    std::string SdkKey;
    // Success callback of the latest reward request; receives the reward id.
    std::function<void(int)> RewardCallback;
    // Called with the reward id when a rewarded video fails to display; nothing sets it.
    std::function<void(int)> RewardFailedCallback;

    static constexpr float kCheckInterval = 5.0f;  // seconds between interstitial load checks

    void onEnable() override;
    void onDisable() override;

    void ShowRewardVideo(int id, std::function<void(int)> success);
    void ShowInter();
    void ShowInterReward(int id, std::function<void(int)> success);
    bool IsVideoAvailable() const;
    bool IsInterAvailable() const;
    void InitVideoAds();
    void InitInter();
    void InitBanner();
    void ShowBanner();
    void LoadRewardedAd();
    void CheckLoadInters();
    void DestroyBanner();

    // The pending reward request: its id (0 for a plain interstitial) and whether the interstitial
    // on screen stands in for a rewarded video.
    int PendingRewardId() const { return _id; }
    bool IsInterReward() const { return _isInterReward; }

private:
    engine::AdService* Ads() const;
    std::string ResolveSdkKey() const;
    void OnSdkInitialized();
    void ScheduleCheckLoadInters(float firstDelay);
    void HoldGameWhileShowing();
    engine::Routine RepeatCheckLoadInters(float firstDelay);

    // Rewarded video.
    void OnRewardedDisplayFailed(int code);
    void OnRewardedDisplayed();
    void OnRewardedHidden();
    void OnRewardReceived();
    // Interstitial.
    void OnInterLoadFailed(int code);
    void OnInterDisplayFailed(int code);
    void OnInterDisplayed();
    void OnInterHidden();

    int _id = 0;
    bool _isInterReward = false;
    engine::AdSubscription _initialized;
    std::vector<engine::AdSubscription> _rewardedHandlers;
    std::vector<engine::AdSubscription> _interHandlers;
};
