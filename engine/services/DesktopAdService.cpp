/*
 * Stands in for an ad network with plain timers. Requests such as a load or a show change a slot
 * or the mode and return at once, and their results are queued with post() for the base class to
 * deliver. Once a frame update() advances the initialisation, load and playing times, queues what
 * fell due and passes a fresh state to the overlay. The overlay's buttons lead back into close(),
 * skip() and click(). Each full-screen format has one slot, while mode_, elapsed_ and rewardPaid_
 * are shared because one full-screen ad plays at a time.
 */
#include "engine/services/DesktopAdService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// self_ holds a pointer back to the service; the overlay's buttons keep weak references to it,
// which expire with the service.
DesktopAdService::DesktopAdService() : self_(std::make_shared<DesktopAdService*>(this)) {}

DesktopAdService::~DesktopAdService() {
    overlay_.reset();
}

// An interstitial can be closed once its time has run; a rewarded video only after the reward is
// queued, so rewardReceived comes before hidden.
bool DesktopAdService::canClose() const {
    switch (mode_) {
        case AdOverlay::Mode::Interstitial:
            return elapsed_ >= timing.interstitial;
        case AdOverlay::Mode::Rewarded:
            return rewardPaid_;
        case AdOverlay::Mode::None:
            return false;
    }
    return false;
}

float DesktopAdService::secondsLeft() const {
    switch (mode_) {
        case AdOverlay::Mode::Interstitial:
            return std::max(0.0f, timing.interstitial - elapsed_);
        case AdOverlay::Mode::Rewarded:
            return std::max(0.0f, timing.rewarded - elapsed_);
        case AdOverlay::Mode::None:
            return 0.0f;
    }
    return 0.0f;
}

void DesktopAdService::initialize(const std::string&) {
    // The key only matters to a real ad network.
    if (initialized_) {
        post([this] { initialized.invoke(); });
        return;
    }
    // A repeated call while the countdown runs does not restart it.
    if (!initLeft_) initLeft_ = timing.initialize;
}

void DesktopAdService::load(Slot& slot, FullscreenAdEvents& events, const std::string& unitId) {
    if (!initialized_) {
        post([&events] { events.loadFailed.invoke(AdError::NotInitialized); });
        return;
    }
    // The same unit loading or ready is left alone and queues no second event; another unit takes
    // over the slot and starts its wait afresh.
    if (slot.state != Slot::State::Empty && slot.unitId == unitId) return;
    slot.state = Slot::State::Loading;
    slot.loadLeft = timing.load;
    slot.unitId = unitId;
}

void DesktopAdService::tickLoad(Slot& slot, FullscreenAdEvents& events, float dt) {
    if (slot.state != Slot::State::Loading) return;
    slot.loadLeft -= dt;
    if (slot.loadLeft > 0.0f) return;
    slot.state = Slot::State::Ready;
    post([&events] { events.loaded.invoke(); });
}

void DesktopAdService::show(Slot& slot, FullscreenAdEvents& events, const std::string& unitId,
                            AdOverlay::Mode mode) {
    // Checked before the slot, so a show during another ad reports AlreadyShowing and leaves a
    // ready ad unspent.
    if (mode_ != AdOverlay::Mode::None) {
        post([&events] { events.displayFailed.invoke(AdError::AlreadyShowing); });
        return;
    }
    if (slot.state != Slot::State::Ready || slot.unitId != unitId) {
        post([&events] { events.displayFailed.invoke(AdError::NotReady); });
        return;
    }
    // The ad is spent on showing, not on closing, so the next one can load while this one plays.
    slot.state = Slot::State::Empty;
    mode_ = mode;
    elapsed_ = 0.0f;
    rewardPaid_ = false;
    post([&events] { events.displayed.invoke(); });
}

FullscreenAdEvents& DesktopAdService::showingEvents() {
    if (mode_ == AdOverlay::Mode::Rewarded) return rewarded;
    return interstitial;
}

void DesktopAdService::finish() {
    // Must be picked before mode_ is cleared: with no mode showingEvents() falls back to the
    // interstitial events, and a rewarded video would report hidden there.
    FullscreenAdEvents& events = showingEvents();
    mode_ = AdOverlay::Mode::None;
    post([&events] { events.hidden.invoke(); });
}

void DesktopAdService::close() {
    if (!canClose()) return;
    finish();
}

// The way out of a rewarded video before the reward; once it is paid, close() takes over.
void DesktopAdService::skip() {
    if (mode_ != AdOverlay::Mode::Rewarded || rewardPaid_) return;
    finish();
}

// Only reports the press; the ad stays up.
void DesktopAdService::click() {
    if (mode_ == AdOverlay::Mode::None) return;
    FullscreenAdEvents& events = showingEvents();
    post([&events] { events.clicked.invoke(); });
}

void DesktopAdService::loadRewarded(const std::string& unitId) {
    load(rewardedSlot_, rewarded, unitId);
}

bool DesktopAdService::isRewardedReady(const std::string& unitId) const {
    return rewardedSlot_.state == Slot::State::Ready && rewardedSlot_.unitId == unitId;
}

void DesktopAdService::showRewarded(const std::string& unitId) {
    show(rewardedSlot_, rewarded, unitId, AdOverlay::Mode::Rewarded);
}

void DesktopAdService::loadInterstitial(const std::string& unitId) {
    load(interstitialSlot_, interstitial, unitId);
}

bool DesktopAdService::isInterstitialReady(const std::string& unitId) const {
    return interstitialSlot_.state == Slot::State::Ready && interstitialSlot_.unitId == unitId;
}

void DesktopAdService::showInterstitial(const std::string& unitId) {
    show(interstitialSlot_, interstitial, unitId, AdOverlay::Mode::Interstitial);
}

void DesktopAdService::createBanner(const std::string& unitId, BannerPosition position,
                                    glm::vec4 background) {
    banner_.created = true;
    banner_.unitId = unitId;
    banner_.position = position;
    banner_.background = background;
}

void DesktopAdService::showBanner(const std::string& unitId) {
    if (banner_.created && banner_.unitId == unitId) banner_.visible = true;
}

void DesktopAdService::hideBanner(const std::string& unitId) {
    if (banner_.unitId == unitId) banner_.visible = false;
}

void DesktopAdService::update(Scene& scene, float dt) {
    animTime_ += static_cast<double>(dt);
    if (initLeft_) {
        *initLeft_ -= dt;
        if (*initLeft_ <= 0.0f) {
            initLeft_.reset();
            initialized_ = true;
            post([this] { initialized.invoke(); });
        }
    }
    // Loads advance even while an ad is showing.
    tickLoad(rewardedSlot_, rewarded, dt);
    tickLoad(interstitialSlot_, interstitial, dt);
    if (mode_ != AdOverlay::Mode::None) {
        elapsed_ += dt;
        if (mode_ == AdOverlay::Mode::Rewarded && !rewardPaid_ && elapsed_ >= timing.rewarded) {
            rewardPaid_ = true;
            // The label is copied now, so a later change to rewardLabel does not alter a reward
            // already queued.
            post([this, label = rewardLabel] { rewarded.rewardReceived.invoke(label, 1); });
        }
    }
    // Comes last so that the overlay shows this frame's result, such as the close button in the
    // very frame the reward is earned.
    syncView(scene);
}

void DesktopAdService::sceneLoaded(Scene& scene) {
    // The old scene took the overlay's objects with it.
    overlay_.reset();
    // An ad in progress keeps its mode and elapsed time and is drawn again in the new scene.
    syncView(scene);
}

void DesktopAdService::syncView(Scene& scene) {
    if (overlay_ && (!overlay_->alive() || overlay_->scene() != &scene)) overlay_.reset();
    const bool needed = bannerVisible() || mode_ != AdOverlay::Mode::None;
    // Nothing is built until something must show; an existing overlay still gets the state below,
    // which tells it to hide.
    if (!needed && !overlay_) return;
    if (!overlay_) {
        // Read once and kept for later overlays; without the file the built-in words serve.
        if (!houseAd_) {
            auto text = scene.engine().resources().loadText(houseAdPath);
            houseAd_ = text ? HouseAd::parse(*text, houseAdPath) : HouseAd{};
        }
        std::weak_ptr<DesktopAdService*> self = self_;
        AdOverlay::Actions actions;
        actions.close = [self] {
            if (auto s = self.lock()) (*s)->close();
        };
        actions.skip = [self] {
            if (auto s = self.lock()) (*s)->skip();
        };
        actions.click = [self] {
            if (auto s = self.lock()) (*s)->click();
        };
        overlay_ = std::make_unique<AdOverlay>(scene, *houseAd_, std::move(actions));
    }
    AdOverlay::State state;
    state.banner = bannerVisible();
    state.bannerTop = banner_.position == BannerPosition::TopCenter;
    state.bannerBackground = banner_.background;
    state.mode = mode_;
    state.secondsLeft = secondsLeft();
    // With timing.rewarded at 5 and elapsed_ at 2, progress is 0.4 and secondsLeft 3; a zero
    // duration gives 0 instead of a division by zero.
    state.progress = mode_ == AdOverlay::Mode::Rewarded && timing.rewarded > 0.0f
                         ? std::min(1.0f, elapsed_ / timing.rewarded)
                         : 0.0f;
    state.canClose = canClose();
    // A full-screen ad animates from its own start, a lone banner on the service's running clock.
    state.animTime = mode_ == AdOverlay::Mode::None ? animTime_ : static_cast<double>(elapsed_);
    overlay_->apply(state);
}

}  // namespace engine
