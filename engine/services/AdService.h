#pragma once
// The ad mediation service of the platform: initialisation with the app's key, rewarded videos and
// interstitials (load, ready, show) and one banner. Results come back as events, always on the main
// thread from the engine's frame (after the every-frame hooks), never from inside the call that
// caused them: show() returns before `displayed` is delivered.
//
//   engine::AdService::install(engine, std::make_shared<engine::DesktopAdService>());
//   auto* ads = engine.service<engine::AdService>();
//   sub = ads->interstitial.hidden.subscribe([this] { ... });
//
// Implementations: DesktopAdService (house ads drawn over the game), NoAdService (never fills),
// ScriptedAdService (tests).
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Engine;
class Scene;

// Error codes reported with load and display failures.
namespace AdError {
inline constexpr int NoFill = 204;         // nothing to show for this unit
inline constexpr int NotInitialized = -1;  // initialize() has not completed
inline constexpr int NotReady = -2;        // show() without a loaded ad
inline constexpr int AlreadyShowing = -3;  // another full-screen ad is up
inline constexpr int DisplayFailed = -4;   // the ad could not be presented
}  // namespace AdError

enum class AdFormat { Rewarded, Interstitial, Banner };
enum class BannerPosition { BottomCenter, TopCenter };

// Ends a subscription when it dies or is reset; safe to outlive the event it came from.
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    AdSubscription(AdSubscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    AdSubscription& operator=(AdSubscription&& o) noexcept {
        if (this != &o) {
            reset();
            cancel_ = std::exchange(o.cancel_, nullptr);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;
    ~AdSubscription() { reset(); }

    void reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }
    explicit operator bool() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

// One event of the service. Handlers run in subscription order; one removed while the event is
// being delivered is not called any more.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] AdSubscription subscribe(Handler handler) {
        const int id = state_->next++;
        state_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state_;
        return AdSubscription([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->handlers, [id](const Entry& e) { return e.id == id; });
        });
    }
    size_t subscriberCount() const { return state_->handlers.size(); }

    void invoke(const Args&... args) const {
        const std::vector<Entry> snapshot = state_->handlers;
        for (const Entry& e : snapshot) {
            const bool live = std::any_of(state_->handlers.begin(), state_->handlers.end(),
                                          [&](const Entry& h) { return h.id == e.id; });
            if (live) (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        int next = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The events of a full-screen format.
struct FullscreenAdEvents {
    AdEvent<> loaded;
    AdEvent<int> loadFailed;     // error code
    AdEvent<int> displayFailed;  // error code
    AdEvent<> displayed;
    AdEvent<> clicked;
    AdEvent<> hidden;
};

struct RewardedAdEvents : FullscreenAdEvents {
    AdEvent<std::string, int> rewardReceived;  // label, amount
};

class AdService {
public:
    virtual ~AdService() = default;

    // Sets the service on the engine and makes sure the engine's frame delivers its events.
    static void install(Engine& engine, std::shared_ptr<AdService> service);

    AdEvent<> initialized;
    RewardedAdEvents rewarded;
    FullscreenAdEvents interstitial;

    // The key is the app's secret with the ad network: implementations never log it.
    virtual void initialize(const std::string& sdkKey) = 0;
    // True once initialisation has completed (`initialized` comes with the next delivery).
    virtual bool isInitialized() const = 0;

    // Rewarded videos of a unit: a load ends in rewarded.loaded or loadFailed; ready means loaded
    // and not shown since; a show without a ready ad ends in displayFailed.
    virtual void loadRewarded(const std::string& unitId) = 0;
    virtual bool isRewardedReady(const std::string& unitId) const = 0;
    virtual void showRewarded(const std::string& unitId) = 0;

    // Interstitials of a unit, as the rewarded videos (events in `interstitial`).
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady(const std::string& unitId) const = 0;
    virtual void showInterstitial(const std::string& unitId) = 0;

    // The one banner: created hidden at its place on a strip of that colour, then shown and hidden
    // by its unit.
    virtual void createBanner(const std::string& unitId, BannerPosition position, glm::vec4 background) = 0;
    virtual void showBanner(const std::string& unitId) = 0;
    virtual void hideBanner(const std::string& unitId) = 0;

    // A full-screen ad covers the game (and takes every press). The game's clock is held while it
    // does (Time::held), from the frame it shows until the frame it closes.
    virtual bool isShowingFullscreen() const { return false; }

    // Called by the engine once a frame: advances the service, then delivers what was queued before.
    // Events queued while delivering wait for the next frame.
    void frame(Scene& scene, float unscaledDelta);
    // Delivers the queued events now (the frame does it; tests without a frame may call it).
    void deliverEvents();
    size_t pendingEvents() const { return queue_.size(); }
    // A new scene replaced the old one (and every object the service had made in it).
    virtual void sceneLoaded(Scene&) {}

protected:
    // Queues an event for the next delivery.
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    // The service's own step in frame(), before the queued events are delivered (timing, drawing).
    virtual void update(Scene&, float /*unscaledDelta*/) {}

private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
