#pragma once
// What the desktop ad service draws: its own screen canvas above every other one, holding the
// banner (a black strip at the bottom centre) and the full-screen house ad used for interstitials
// and rewarded videos. The overlay only shows the state it is given; the service owns the timing.
//
// Object names, for tests and bots (ui::pressButton): "AdOverlay" (the canvas), "AdBanner",
// "AdFullscreen" (the veil that takes every press), "AdClose", "AdSkip", "AdCta", "AdCountdown",
// "AdProgress", "AdRewardNote".
#include <string>
#include <vector>

#include "engine/services/OverlayArt.h"
#include "engine/services/OverlayCanvas.h"

namespace engine {

// The words and icon of the house ad (content "Services/HouseAd.json" when present); the sprites it
// is drawn with come from the content's OverlayArt. Each of the words is a text ("title") or a key
// of the string tables ("titleKey"), which reads in the current language and follows it.
struct HouseAd {
    struct Words {
        std::string text;
        std::string key;  // wins over text when set
    };
    Words title{"HOUSE AD", ""};
    Words tagline{"Thanks for playing!", ""};
    Words bannerText{"Thanks for playing!", ""};
    Words cta{"PLAY", ""};
    Words badge{"AD", ""};
    std::string icon;                            // sprite of the banner's icon; none draws a plain square
    Words rewardWaiting{"Reward in {s} s", ""};  // {s}: whole seconds left
    Words rewardEarned{"Reward earned!", ""};
    Words skip{"Skip", ""};

    // Missing or malformed members keep their defaults; errors go to the error log.
    static HouseAd parse(const std::string& json, const std::string& file);
};

class AdOverlay : public OverlayCanvas {
public:
    enum class Mode { None, Interstitial, Rewarded };
    struct State {
        bool banner = false;
        bool bannerTop = false;
        glm::vec4 bannerBackground{0.0f, 0.0f, 0.0f, 1.0f};
        Mode mode = Mode::None;
        float secondsLeft = 0.0f;  // interstitial: until it may be closed; rewarded: until the reward
        float progress = 0.0f;     // rewarded: 0..1 of the video watched
        bool canClose = false;     // the close button is offered
        double animTime = 0.0;     // unscaled seconds since the ad opened (animation)
    };
    struct Actions {
        std::function<void()> close;
        std::function<void()> skip;
        std::function<void()> click;
    };

    static constexpr int kSortOrder = 30000;

    AdOverlay(Scene& scene, const HouseAd& ad, Actions actions);
    void apply(const State& state);

private:
    void buildBanner(Transform& parent, const HouseAd& ad);
    void buildFullscreen(Transform& parent, const HouseAd& ad);
    void buildCityScene(Transform& card);

    Actions actions_;
    OverlayArt art_;
    HouseAd::Words rewardWaiting_;
    HouseAd::Words rewardEarned_;
    Ref<GameObject> banner_;
    Ref<GameObject> bannerIcon_;
    Ref<ui::Image> bannerImage_;
    Ref<GameObject> fullscreen_;
    Ref<GameObject> countdown_;
    Ref<ui::Text> countdownText_;
    Ref<GameObject> close_;
    Ref<GameObject> skip_;
    Ref<GameObject> progress_;
    Ref<ui::Image> progressFill_;
    Ref<GameObject> rewardNote_;
    Ref<ui::Text> rewardNoteText_;
    Ref<GameObject> monster_;
    Ref<GameObject> cta_;
    std::vector<Ref<GameObject>> towers_;
    std::vector<Ref<GameObject>> treats_;
};

}  // namespace engine
