#pragma once
// The game's side of advertising: starts the ad service when its object is enabled, shows the
// banner, interstitials (capped by AdsCapping) and rewarded videos, and reports the ad moments to
// analytics and attribution. Callers ask for a reward with ShowRewardVideo and act on the id they
// get back.
//
// Content: {"type": "AdsManager", "AdRewardId": "...", "AdInterId": "...", "AdBannerId": "..."}
#include <functional>
#include <string>

#include "core/SingletonGame.h"

class AdsManager : public Tavrik::SingletonGame<AdsManager> {
  public:
    std::string AdRewardId;
    std::string AdInterId;
    std::string AdBannerId;
    // Success callback of the latest reward request; receives the reward id.
    std::function<void(int)> RewardCallback;
    // Called with the reward id when a rewarded video fails to display; nothing sets it.
    std::function<void(int)> RewardFailedCallback;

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
};
