#pragma once
// The desktop ad service: it really shows ads, all of them house ads drawn on the AdOverlay canvas
// above the game. Everything runs on unscaled time, so ads play while the game is paused behind a
// popup. Loads take a short simulated time and then fill; the SDK key is accepted and ignored.
//
//   interstitial: full screen with a countdown; when it ends the close button ("AdClose") appears
//   rewarded:     a full-screen animated ad with a progress bar; it pays (rewardReceived) only when
//                 watched to the end, then offers "AdClose"; "AdSkip" closes it early and pays nothing
//   banner:       a black strip at the bottom centre
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdOverlay.h"
#include "engine/services/AdService.h"

namespace engine {

class DesktopAdService : public AdService {
public:
    struct Timing {
        float initialize = 0.3f;    // seconds until initialized
        float load = 1.5f;          // seconds a load takes
        float interstitial = 5.0f;  // countdown before an interstitial may be closed
        float rewarded = 12.0f;     // length of the rewarded video
    };
    Timing timing;
    // Where the house ad's words come from (content, JSON); defaults when absent.
    std::string houseAdPath = "Services/HouseAd";
    std::string rewardLabel = "reward";

    DesktopAdService();
    ~DesktopAdService() override;

    // ---- what is on screen ----
    bool isShowingFullscreen() const override { return mode_ != AdOverlay::Mode::None; }
    AdOverlay::Mode mode() const { return mode_; }
    bool canClose() const;
    // Interstitial: seconds until it may be closed; rewarded: seconds until the reward.
    float secondsLeft() const;
    bool bannerVisible() const { return banner_.created && banner_.visible; }
    BannerPosition bannerPosition() const { return banner_.position; }

    // ---- the player's presses (the overlay's buttons call these) ----
    void close();  // only once the ad may be closed
    void skip();   // rewarded only: leaves before the end, no reward
    void click();

    // ---- AdService ----
    void initialize(const std::string& sdkKey) override;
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
    void sceneLoaded(Scene& scene) override;

protected:
    void update(Scene& scene, float unscaledDelta) override;

private:
    struct Slot {
        enum class State { Empty, Loading, Ready } state = State::Empty;
        float loadLeft = 0.0f;
        std::string unitId;
    };
    void load(Slot& slot, FullscreenAdEvents& events, const std::string& unitId);
    void show(Slot& slot, FullscreenAdEvents& events, const std::string& unitId, AdOverlay::Mode mode);
    void tickLoad(Slot& slot, FullscreenAdEvents& events, float dt);
    void finish();
    FullscreenAdEvents& showingEvents();
    void syncView(Scene& scene);

    bool initialized_ = false;
    std::optional<float> initLeft_;
    Slot rewardedSlot_;
    Slot interstitialSlot_;
    AdOverlay::Mode mode_ = AdOverlay::Mode::None;
    float elapsed_ = 0.0f;  // seconds the full-screen ad has been up
    bool rewardPaid_ = false;
    struct Banner {
        bool created = false;
        bool visible = false;
        std::string unitId;
        BannerPosition position = BannerPosition::BottomCenter;
        glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    } banner_;
    double animTime_ = 0.0;
    std::optional<HouseAd> houseAd_;
    std::unique_ptr<AdOverlay> overlay_;
    // The overlay's buttons reach the service through this; they go quiet once it is gone.
    std::shared_ptr<DesktopAdService*> self_;
};

}  // namespace engine
