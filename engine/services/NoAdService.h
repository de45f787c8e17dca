#pragma once
// The ad service with ads switched off (--no-ads, development): it initialises, but every load
// fails with AdError::NoFill, nothing is ever ready and nothing is ever drawn.
#include "engine/services/AdService.h"

namespace engine {

class NoAdService : public AdService {
public:
    void initialize(const std::string& sdkKey) override;
    bool isInitialized() const override { return initialized_; }

    void loadRewarded(const std::string& unitId) override;
    bool isRewardedReady(const std::string&) const override { return false; }
    void showRewarded(const std::string& unitId) override;

    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady(const std::string&) const override { return false; }
    void showInterstitial(const std::string& unitId) override;

    void createBanner(const std::string&, BannerPosition, glm::vec4) override {}
    void showBanner(const std::string&) override {}
    void hideBanner(const std::string&) override {}

private:
    bool initialized_ = false;
};

}  // namespace engine
