/*
 * Answers ad requests with fixed outcomes, handed to post() and reported through the events; keys
 * and unit ids are ignored. initialized_ turns true just before its event fires, so listeners
 * already see isInitialized() as true.
 */
#include "engine/services/NoAdService.h"

namespace engine {

void NoAdService::initialize(const std::string&) {
    post([this] {
        initialized_ = true;
        initialized.invoke();
    });
}

void NoAdService::loadRewarded(const std::string&) {
    post([this] { rewarded.loadFailed.invoke(AdError::NoFill); });
}

void NoAdService::showRewarded(const std::string&) {
    post([this] { rewarded.displayFailed.invoke(AdError::NotReady); });
}

void NoAdService::loadInterstitial(const std::string&) {
    post([this] { interstitial.loadFailed.invoke(AdError::NoFill); });
}

void NoAdService::showInterstitial(const std::string&) {
    post([this] { interstitial.displayFailed.invoke(AdError::NotReady); });
}

}  // namespace engine
