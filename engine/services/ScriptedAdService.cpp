/*
 * Plays an ad service from preset fills and outcomes, and logs the calls made to it as text. The
 * rewarded and interstitial methods funnel into the shared load, show and hide, which pick the
 * slot and events by format. Slot and showing state change at once, while the events go through
 * post. Both formats share one showing flag, so only one fullscreen ad can be open.
 */
#include "engine/services/ScriptedAdService.h"

namespace engine {

int ScriptedAdService::count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of an entry, so "showRewarded" counts that
    // call for every unit id. An empty prefix counts all entries.
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

// Every format other than Rewarded, Banner included, is counted as an interstitial.
int ScriptedAdService::loadCount(AdFormat format) const {
    return count(format == AdFormat::Rewarded ? "loadRewarded" : "loadInterstitial");
}

int ScriptedAdService::showCount(AdFormat format) const {
    if (format == AdFormat::Banner) return count("showBanner");
    return count(format == AdFormat::Rewarded ? "showRewarded" : "showInterstitial");
}

void ScriptedAdService::initialize(const std::string& key) {
    calls.push_back("initialize");
    sdkKey = key;
    if (autoInitialize) completeInitialization();
}

void ScriptedAdService::completeInitialization() {
    // The flag is set inside the posted call, right before the event, so listeners already find it
    // true.
    post([this] {
        initialized_ = true;
        initialized.invoke();
    });
}

// A slot that is already ready gives no event at all. A fill that is neither Filled nor NotFilled
// leaves the load open until completeLoad is called.
void ScriptedAdService::load(AdFormat format, Fill fill) {
    Slot& s = slot(format);
    if (s.ready) return;
    if (fill == Fill::Filled) completeLoad(format, true);
    if (fill == Fill::NotFilled) completeLoad(format, false, loadErrorCode);
}

void ScriptedAdService::completeLoad(AdFormat format, bool filled, int errorCode) {
    slot(format).ready = filled;
    FullscreenAdEvents& e = events(format);
    if (filled)
        post([&e] { e.loaded.invoke(); });
    else
        post([&e, errorCode] { e.loadFailed.invoke(errorCode); });
}

void ScriptedAdService::setReady(AdFormat format, bool ready) {
    slot(format).ready = ready;
}

void ScriptedAdService::show(AdFormat format, Outcome outcome) {
    FullscreenAdEvents& e = events(format);
    Slot& s = slot(format);
    if (!s.ready || showingAny_) {
        // An open ad takes precedence over an empty slot. With a rewarded ad open, a ready
        // interstitial gets AlreadyShowing and stays ready for later.
        const int code = showingAny_ ? AdError::AlreadyShowing : AdError::NotReady;
        post([&e, code] { e.displayFailed.invoke(code); });
        return;
    }
    // The ad is used up even if displaying it fails, so another show needs a new load.
    s.ready = false;
    if (outcome == Outcome::DisplayFails) {
        post([&e, code = displayErrorCode] { e.displayFailed.invoke(code); });
        return;
    }
    showing_ = format;
    showingAny_ = true;
    // Posted before hide posts its own events, giving the order displayed, rewardReceived, hidden.
    // Any other outcome leaves the ad open until finishRewarded or closeInterstitial.
    post([&e] { e.displayed.invoke(); });
    if (outcome == Outcome::Watched) hide(format, true);
    if (outcome == Outcome::Skipped) hide(format, false);
}

void ScriptedAdService::hide(AdFormat format, bool reward) {
    // Closing a format that is not showing does nothing, so a second close posts no second hidden
    // event.
    if (!showingAny_ || showing_ != format) return;
    showingAny_ = false;
    // Label and amount are copied now, so changing them later does not alter a reward already
    // posted.
    if (format == AdFormat::Rewarded && reward)
        post([this, label = rewardLabel, amount = rewardAmount] {
            rewarded.rewardReceived.invoke(label, amount);
        });
    FullscreenAdEvents& e = events(format);
    post([&e] { e.hidden.invoke(); });
}

void ScriptedAdService::finishRewarded(bool watched) {
    hide(AdFormat::Rewarded, watched);
}

void ScriptedAdService::closeInterstitial() {
    hide(AdFormat::Interstitial, false);
}

void ScriptedAdService::clickFullscreen() {
    if (!showingAny_) return;
    FullscreenAdEvents& e = events(showing_);
    post([&e] { e.clicked.invoke(); });
}

void ScriptedAdService::loadRewarded(const std::string& unitId) {
    calls.push_back("loadRewarded " + unitId);
    load(AdFormat::Rewarded, rewardedFill);
}

// The unit id is ignored: all rewarded units share one slot.
bool ScriptedAdService::isRewardedReady(const std::string&) const {
    return rewarded_.ready;
}

void ScriptedAdService::showRewarded(const std::string& unitId) {
    calls.push_back("showRewarded " + unitId);
    show(AdFormat::Rewarded, rewardedOutcome);
}

void ScriptedAdService::loadInterstitial(const std::string& unitId) {
    calls.push_back("loadInterstitial " + unitId);
    load(AdFormat::Interstitial, interstitialFill);
}

bool ScriptedAdService::isInterstitialReady(const std::string&) const {
    return interstitial_.ready;
}

void ScriptedAdService::showInterstitial(const std::string& unitId) {
    calls.push_back("showInterstitial " + unitId);
    show(AdFormat::Interstitial, interstitialOutcome);
}

void ScriptedAdService::createBanner(const std::string& unitId, BannerPosition position,
                                     glm::vec4 background) {
    calls.push_back("createBanner " + unitId);
    banner.created = true;
    banner.unitId = unitId;
    banner.position = position;
    banner.background = background;
}

void ScriptedAdService::showBanner(const std::string& unitId) {
    calls.push_back("showBanner " + unitId);
    // Showing before createBanner is logged but leaves the banner invisible.
    if (banner.created) banner.visible = true;
}

// The banner stays created, so showBanner can bring it back.
void ScriptedAdService::hideBanner(const std::string& unitId) {
    calls.push_back("hideBanner " + unitId);
    banner.visible = false;
}

}  // namespace engine
