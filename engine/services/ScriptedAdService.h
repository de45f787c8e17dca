#pragma once
// An ad service for tests. It records every call, and either answers by the script below or waits
// for the test to drive it. Answers are queued like a real service's and arrive with the next frame
// (or deliverEvents()).
//
//   ads->interstitialFill = ScriptedAdService::Fill::Filled;     // loads succeed
//   ads->rewardedOutcome = ScriptedAdService::Outcome::Skipped;  // videos are closed early
//   ads->finishRewarded(true);                                   // or drive a Manual show by hand
#include <string>
#include <vector>

#include "engine/services/AdService.h"

namespace engine {

class ScriptedAdService : public AdService {
public:
    enum class Fill { Filled, NotFilled, Manual };  // Manual: the load waits for completeLoad()
    // What happens once an ad is shown. Watched: a rewarded video pays, an interstitial is closed.
    enum class Outcome { Watched, Skipped, DisplayFails, Manual };

    // ---- the script ----
    bool autoInitialize = true;  // false: initialize() waits for completeInitialization()
    Fill rewardedFill = Fill::Filled;
    Fill interstitialFill = Fill::Filled;
    Outcome rewardedOutcome = Outcome::Manual;
    Outcome interstitialOutcome = Outcome::Manual;
    int loadErrorCode = AdError::NoFill;
    int displayErrorCode = AdError::DisplayFailed;
    std::string rewardLabel = "coins";
    int rewardAmount = 1;

    // ---- what was asked ----
    std::vector<std::string> calls;  // "initialize", "loadRewarded <unit>", "showInterstitial <unit>"...
    std::string sdkKey;              // as given to initialize()
    int loadCount(AdFormat format) const;
    int showCount(AdFormat format) const;
    struct Banner {
        bool created = false;
        bool visible = false;
        std::string unitId;
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 background{0.0f};
    } banner;
    // The full-screen ad on screen, if any (Manual outcomes keep it up).
    bool showingRewarded() const { return showing_ == AdFormat::Rewarded && showingAny_; }
    bool showingInterstitial() const { return showing_ == AdFormat::Interstitial && showingAny_; }

    // ---- the test drives ----
    void completeInitialization();
    // Ends a pending load (Fill::Manual): filled, or failed with the code.
    void completeLoad(AdFormat format, bool filled, int errorCode = AdError::NoFill);
    // Makes the format ready without any event (as if loaded long ago).
    void setReady(AdFormat format, bool ready);
    // Ends the rewarded video on screen: reward (when watched) then hidden.
    void finishRewarded(bool watched);
    void closeInterstitial();
    void clickFullscreen();

    // ---- AdService ----
    void initialize(const std::string& key) override;
    bool isInitialized() const override { return initialized_; }
    void loadRewarded(const std::string& unitId) override;
    bool isRewardedReady(const std::string& unitId) const override;
    void showRewarded(const std::string& unitId) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady(const std::string& unitId) const override;
    void showInterstitial(const std::string& unitId) override;
    void createBanner(const std::string& unitId, BannerPosition position, glm::vec4 background) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;
    bool isShowingFullscreen() const override { return showingAny_; }

private:
    struct Slot {
        bool ready = false;
    };
    Slot& slot(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
    FullscreenAdEvents& events(AdFormat format) {
        return format == AdFormat::Rewarded ? static_cast<FullscreenAdEvents&>(rewarded) : interstitial;
    }
    int count(const std::string& prefix) const;
    void load(AdFormat format, Fill fill);
    void show(AdFormat format, Outcome outcome);
    void hide(AdFormat format, bool reward);

    bool initialized_ = false;
    Slot rewarded_;
    Slot interstitial_;
    AdFormat showing_ = AdFormat::Interstitial;
    bool showingAny_ = false;
};

}  // namespace engine
