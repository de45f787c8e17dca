// The ad services: events delivered from the frame and never inside the call that caused them, the
// service that never fills, the scripted one, and the desktop house ads on their overlay (countdown,
// paying only for a video watched to the end, the banner's place, presses kept from the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/services/DesktopAdService.h"
#include "engine/services/NoAdService.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"

namespace {

using engine::AdFormat;
using engine::AdOverlay;
using engine::AdService;
using engine::AdSubscription;

// Every event of a service, in order, as "format.event[:code]".
struct EventLog {
    // The handlers below capture this, so a log must stay at its address while subscribed. Since
    // subs is declared after lines, it is destroyed first and no handler can outlive the vector it
    // writes to.
    std::vector<std::string> lines;
    std::vector<AdSubscription> subs;

    explicit EventLog(AdService& s) {
        // The name is captured by value because the string built in the loop below is gone long
        // before the event fires.
        auto plain = [this](std::string name) { return [this, name] { lines.push_back(name); }; };
        // Failure events carry a code, so "inter.loadFailed" with 204 is logged as
        // "inter.loadFailed:204".
        auto coded = [this](std::string name) {
            return [this, name](int code) { lines.push_back(name + ":" + std::to_string(code)); };
        };
        subs.push_back(s.initialized.subscribe(plain("initialized")));
        // Both formats share one event type, so a single loop subscribes to them through pointers.
        // The reward has a different signature and is subscribed on its own afterwards.
        const std::pair<std::string, engine::FullscreenAdEvents*> formats[] = {{"rewarded", &s.rewarded},
                                                                               {"inter", &s.interstitial}};
        for (const auto& [prefix, ev] : formats) {
            subs.push_back(ev->loaded.subscribe(plain(prefix + ".loaded")));
            subs.push_back(ev->loadFailed.subscribe(coded(prefix + ".loadFailed")));
            subs.push_back(ev->displayFailed.subscribe(coded(prefix + ".displayFailed")));
            subs.push_back(ev->displayed.subscribe(plain(prefix + ".displayed")));
            subs.push_back(ev->clicked.subscribe(plain(prefix + ".clicked")));
            subs.push_back(ev->hidden.subscribe(plain(prefix + ".hidden")));
        }
        subs.push_back(s.rewarded.rewardReceived.subscribe([this](const std::string& label, int amount) {
            lines.push_back("reward:" + label + ":" + std::to_string(amount));
        }));
    }
    // Hands over the lines and leaves the log empty, so the next expectation sees only what came
    // after this call. count() below leaves the lines in place for a later check of the full
    // order.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

// Three handlers receive one event, and the first ends the second's subscription in the middle of
// the delivery. The second must then stay silent, although it was subscribed when invoke began,
// and the third must still get its turn.
TEST(AdEventTest, HandlersRunInOrderAndOneRemovedMeanwhileIsSkipped) {
    engine::AdEvent<int> event;
    std::vector<std::string> seen;
    AdSubscription second;
    AdSubscription first = event.subscribe([&](int v) {
        seen.push_back("first " + std::to_string(v));
        second.reset();  // removed while the event is being delivered
    });
    // Assigned only after the first handler has captured the variable by reference. That works
    // because the handler reads it during invoke, not when it subscribes.
    second = event.subscribe([&](int v) { seen.push_back("second " + std::to_string(v)); });
    AdSubscription third = event.subscribe([&](int v) { seen.push_back("third " + std::to_string(v)); });
    event.invoke(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 7", "third 7"}));
    first.reset();
    third = AdSubscription();  // moving over a subscription ends it
    // By now the first was reset here, the second by the handler, and the third by the move
    // assignment, which leaves none.
    EXPECT_EQ(event.subscriberCount(), 0u);
    // A subscription may outlive its event.
    auto shortLived = std::make_unique<engine::AdEvent<>>();
    // The event is destroyed before this subscription is reset, so the reset must cope with an
    // event that no longer exists.
    AdSubscription orphan = shortLived->subscribe([] {});
    shortLived.reset();
    orphan.reset();
}

class AdServiceTest : public ::testing::Test {
protected:
    // The screen size is shared by the whole process, so it is set before and after each test.
    // Otherwise the landscape size of the banner test would leak into the next one.
    void SetUp() override { engine::Screen::set(540, 960); }
    void TearDown() override { engine::Screen::set(540, 960); }

    // Subscribes the log before the test calls initialize, so that "initialized" is caught too.
    // The shared pointer ends with this call, so the returned reference relies on the engine
    // keeping the installed service.
    template <class S>
    S& install(std::shared_ptr<S> s) {
        AdService::install(t.engine, s);
        log = std::make_unique<EventLog>(*s);
        return *s;
    }
    engine::Scene& scene() { return t.scene(); }
    engine::ui::UiSystem& ui() { return engine::ui::UiSystem::of(scene()); }
    // A part of the overlay by name, shown or not.
    engine::GameObject* part(const char* name) {
        // The first match wins. Null means that the overlay part has not been built in this scene,
        // which callers must tell apart from a part that exists but is hidden.
        for (auto* rt : scene().findObjectsOfType<engine::ui::RectTransform>(true))
            if (rt->gameObject().name() == name) return &rt->gameObject();
        return nullptr;
    }
    // False both for a part that does not exist and for one that is inactive itself or through a
    // parent.
    bool isShown(const char* name) {
        engine::GameObject* o = part(name);
        return o && o->activeInHierarchy();
    }
    // Returns a marker instead of failing, so a wrong expectation prints whether the part was
    // hidden or had no text.
    std::string textOf(const char* name) {
        if (!isShown(name)) return "(hidden)";
        auto* text = part(name)->getComponentInChildren<engine::ui::Text>();
        return text ? text->text() : "(no text)";
    }

    // Declared before the log so that it is destroyed after it: the log's subscriptions end while
    // the engine still exists.
    testing_support::TestEngine t;
    std::unique_ptr<EventLog> log;
};

TEST_F(AdServiceTest, ScriptedEventsWaitForTheFrameAndFollowTheScript) {
    auto& ads = install(std::make_shared<engine::ScriptedAdService>());
    ads.initialize("key-for-tests");
    EXPECT_TRUE(log->lines.empty()) << "nothing is delivered inside the call";
    t.frames(1);
    EXPECT_EQ(log->take(), std::vector<std::string>{"initialized"});
    EXPECT_EQ(ads.sdkKey, "key-for-tests");

    // Filled, then watched to the end: the reward comes before hidden, and show returns first.
    ads.rewardedOutcome = engine::ScriptedAdService::Outcome::Watched;
    // Load and show follow each other with no frame between them. The scripted service fills at
    // once, so show already finds an ad, while the events of both calls wait for the next frame
    // and keep their order.
    ads.loadRewarded("r");
    ads.showRewarded("r");
    EXPECT_TRUE(log->lines.empty());
    t.frames(1);
    EXPECT_EQ(log->take(), (std::vector<std::string>{"rewarded.loaded", "rewarded.displayed",
                                                     "reward:coins:1", "rewarded.hidden"}));
    // Skipped pays nothing; a display failure shows nothing; not filled fails the load.
    ads.rewardedOutcome = engine::ScriptedAdService::Outcome::Skipped;
    ads.loadRewarded("r");
    ads.showRewarded("r");
    ads.interstitialFill = engine::ScriptedAdService::Fill::NotFilled;
    ads.loadInterstitial("i");
    // The load before it was not filled, so there is nothing to show and the display fails with
    // -2, the same code the other services give for an ad that was never loaded.
    ads.showInterstitial("i");
    t.frames(1);
    EXPECT_EQ(log->take(),
              (std::vector<std::string>{"rewarded.loaded", "rewarded.displayed", "rewarded.hidden",
                                        "inter.loadFailed:204", "inter.displayFailed:-2"}));
    ads.interstitialFill = engine::ScriptedAdService::Fill::Manual;
    ads.interstitialOutcome = engine::ScriptedAdService::Outcome::DisplayFails;
    ads.loadInterstitial("i");
    EXPECT_FALSE(ads.isInterstitialReady("i"));
    // With manual fill the load stays open until this call settles it; true fills it. The display
    // failure that follows is the scripted -4, not the -2 of a missing ad.
    ads.completeLoad(AdFormat::Interstitial, true);
    ads.showInterstitial("i");
    t.frames(1);
    EXPECT_EQ(log->take(), (std::vector<std::string>{"inter.loaded", "inter.displayFailed:-4"}));
    // The counters count calls, not successes: one interstitial load was not filled and one was
    // completed by hand, which makes 2. Likewise the skipped rewarded show counts beside the
    // watched one.
    EXPECT_EQ(ads.loadCount(AdFormat::Interstitial), 2);
    EXPECT_EQ(ads.showCount(AdFormat::Rewarded), 2);
}

TEST_F(AdServiceTest, TheNoAdServiceInitialisesButNeverFillsOrShows) {
    auto& ads = install(std::make_shared<engine::NoAdService>());
    ads.initialize("");
    ads.loadRewarded("r");
    ads.loadInterstitial("i");
    ads.createBanner("b", engine::BannerPosition::BottomCenter, glm::vec4(0, 0, 0, 1));
    ads.showBanner("b");
    t.frames(1);
    // The banner calls leave no line here, while each load answers with its own failure, so a game
    // waiting for an answer is not left hanging.
    EXPECT_EQ(log->take(),
              (std::vector<std::string>{"initialized", "rewarded.loadFailed:204", "inter.loadFailed:204"}));
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_FALSE(ads.isRewardedReady("r"));
    EXPECT_FALSE(ads.isInterstitialReady("i"));
    ads.showInterstitial("i");
    t.frames(1);
    EXPECT_EQ(log->take(), std::vector<std::string>{"inter.displayFailed:-2"});
    EXPECT_FALSE(ads.isShowingFullscreen());
    EXPECT_EQ(scene().find("AdOverlay"), nullptr) << "nothing is drawn";
}

class DesktopAdTest : public AdServiceTest {
protected:
    void SetUp() override {
        AdServiceTest::SetUp();
        // A plain pointer to the service that the engine keeps; it is good for the length of a
        // test.
        ads = &install(std::make_shared<engine::DesktopAdService>());
        ads->initialize("ignored");
        t.seconds(0.5f);
        // Also empties the log, so each test starts without the initialisation event.
        ASSERT_EQ(log->take(), std::vector<std::string>{"initialized"});
    }
    // Loads both formats and waits (in real time: the game may be paused) until they are ready.
    void loadAll() {
        // An ASSERT in this helper only leaves the helper, not the test that called it. The final
        // take() drops the two loaded events so that tests see just what they cause themselves.
        ads->loadRewarded("r");
        ads->loadInterstitial("i");
        t.seconds(ads->timing.load + 0.1f);
        ASSERT_TRUE(ads->isRewardedReady("r"));
        ASSERT_TRUE(ads->isInterstitialReady("i"));
        log->take();
    }
    engine::DesktopAdService* ads = nullptr;
};

TEST_F(DesktopAdTest, LoadsFillAfterAShortWhileInRealTimeAndShowingNeedsALoadedAd) {
    t.engine.time().setTimeScale(0.0f);  // behind the pause popup
    // Nothing has been loaded yet, so this show must fail with -2 even though the clock of the
    // game stands still.
    ads->showInterstitial("i");
    ads->loadRewarded("r");
    t.seconds(ads->timing.load * 0.5f);
    EXPECT_FALSE(ads->isRewardedReady("r"));
    EXPECT_EQ(log->take(), std::vector<std::string>{"inter.displayFailed:-2"});
    // Both waits together make the load time plus 0.1 s, so the ad turns ready in this second
    // half.
    t.seconds(ads->timing.load * 0.5f + 0.1f);
    EXPECT_TRUE(ads->isRewardedReady("r"));
    EXPECT_FALSE(ads->isRewardedReady("another-unit"));
    EXPECT_EQ(log->take(), std::vector<std::string>{"rewarded.loaded"});
}

TEST_F(DesktopAdTest, TheInterstitialCountsDownThenOffersCloseAndHides) {
    loadAll();
    // At this scale three real seconds are only 0.15 s of game time. The countdown reaching "2"
    // below therefore proves that it runs on real time.
    t.engine.time().setTimeScale(0.05f);  // behind the mission popup
    ads->showInterstitial("i");
    EXPECT_TRUE(ads->isShowingFullscreen());
    t.frames(1);
    EXPECT_EQ(log->take(), std::vector<std::string>{"inter.displayed"});
    EXPECT_EQ(textOf("AdCountdown"), "5");
    EXPECT_EQ(engine::ui::findButton(scene(), "AdClose"), nullptr) << "no way out during the countdown";
    EXPECT_FALSE(engine::ui::pressButton(scene(), "AdSkip")) << "interstitials have no skip";
    t.seconds(3.0f);
    EXPECT_EQ(textOf("AdCountdown"), "2");
    ads->close();  // too early: ignored
    t.seconds(2.1f);
    EXPECT_TRUE(ads->canClose());
    EXPECT_FALSE(isShown("AdCountdown"));
    // Another full-screen ad cannot start on top of it.
    ads->showRewarded("r");
    ASSERT_TRUE(engine::ui::pressButton(scene(), "AdClose"));
    t.frames(1);
    // The rewarded ad was loaded, so -3 stands for the ad already on screen, not for a missing
    // one. The single hidden line shows that the early close() did nothing.
    EXPECT_EQ(log->take(), (std::vector<std::string>{"rewarded.displayFailed:-3", "inter.hidden"}));
    EXPECT_FALSE(ads->isShowingFullscreen());
    EXPECT_FALSE(isShown("AdFullscreen"));
    EXPECT_FALSE(ads->isInterstitialReady("i")) << "a shown ad is used up";
}

TEST_F(DesktopAdTest, TheRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    loadAll();
    // Skipped half way: hidden, no reward.
    ads->showRewarded("r");
    t.seconds(ads->timing.rewarded * 0.5f);
    EXPECT_EQ(engine::ui::findButton(scene(), "AdClose"), nullptr);
    EXPECT_TRUE(isShown("AdProgress"));
    ASSERT_TRUE(engine::ui::pressButton(scene(), "AdSkip"));
    t.frames(1);
    EXPECT_EQ(log->take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.hidden"}));

    // Watched to the end: the reward, then the close button; skip is gone.
    ads->loadRewarded("r");
    t.seconds(ads->timing.load + 0.1f);
    log->take();
    t.engine.time().setTimeScale(0.0f);
    ads->showRewarded("r");
    t.frames(1);
    // A press on the ad itself reports clicked but neither ends the video nor pays; the countdown
    // goes on.
    EXPECT_TRUE(engine::ui::pressButton(scene(), "AdCta"));
    t.seconds(ads->timing.rewarded - 1.0f);
    // One second before the end there is still no reward. count() is used because the lines are
    // needed again for the full order at the end.
    EXPECT_EQ(log->count("reward:reward:1"), 0);
    EXPECT_NE(textOf("AdRewardNote").find("1 s"), std::string::npos) << textOf("AdRewardNote");
    t.seconds(1.1f);
    EXPECT_EQ(engine::ui::findButton(scene(), "AdSkip"), nullptr);
    ASSERT_TRUE(engine::ui::pressButton(scene(), "AdClose"));
    t.frames(1);
    EXPECT_EQ(log->take(), (std::vector<std::string>{"rewarded.displayed", "rewarded.clicked",
                                                     "reward:reward:1", "rewarded.hidden"}));
}

TEST_F(DesktopAdTest, TheBannerSitsAtTheBottomCentreOnABlackStripAndOutlivesSceneLoads) {
    ads->createBanner("b", engine::BannerPosition::BottomCenter, glm::vec4(0, 0, 0, 1));
    t.frames(1);
    // The overlay is built on the first show, so a game that only creates its banner gets no extra
    // canvas.
    EXPECT_EQ(scene().find("AdOverlay"), nullptr) << "created is not shown";
    ads->showBanner("b");
    // The size changes while the banner is up, and the frame after it lets the layout follow, so
    // portrait and landscape are both checked on one banner.
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        engine::Screen::set(size.x, size.y);
        t.frames(1);
        engine::GameObject* banner = part("AdBanner");
        ASSERT_NE(banner, nullptr);
        const engine::ui::Rect r = ui().screenRect(*banner);
        // Screen y grows downwards, so the bottom edge is at the full height of the screen.
        EXPECT_NEAR(r.max.y, size.y, 0.5f) << "on the bottom edge";
        EXPECT_NEAR(r.center().x, size.x * 0.5f, 0.5f) << "centred";
        EXPECT_GT(r.height(), 20.0f);
        // The limit scales with the screen: about 115 pixels at 960 high and 86 at 720.
        EXPECT_LT(r.height(), size.y * 0.12f);
        EXPECT_EQ(banner->getComponent<engine::ui::Image>()->color, glm::vec4(0, 0, 0, 1));
        auto* canvas = scene().find("AdOverlay")->getComponent<engine::ui::Canvas>();
        EXPECT_EQ(canvas->sortOrder, AdOverlay::kSortOrder);
    }
    t.engine.registerScene("Next", [](engine::Scene&) {});
    t.engine.loadScene("Next");
    // Checked straight after the load, with no frame in between: the banner must already be back.
    EXPECT_TRUE(isShown("AdBanner")) << "rebuilt in the new scene";
    ads->hideBanner("b");
    t.frames(1);
    EXPECT_FALSE(isShown("AdBanner"));
}

TEST_F(DesktopAdTest, PressesDoNotReachTheGameWhileAnAdIsUp) {
    // The game's own button in the middle of the screen.
    auto& canvas = scene().createObject("GameCanvas");
    canvas.addComponent<engine::ui::RectTransform>();
    canvas.addComponent<engine::ui::Canvas>().sortOrder = 40;
    auto& play = scene().createObject("ButtonPlay", &canvas.transform());
    // The button is 600 units square around the centre, so the presses at (270, 480) land on it
    // when no ad is in the way.
    play.addComponent<engine::ui::RectTransform>().place({0.5f, 0.5f}, {600.0f, 600.0f});
    play.addComponent<engine::ui::Image>();
    int clicks = 0;
    play.addComponent<engine::ui::Button>().addListener([&] { ++clicks; });
    // The frame comes first so that an ad just shown or closed is in place before the pointer goes
    // down.
    auto press = [&] {
        t.frames(1);
        const glm::vec2 centre(270.0f, 480.0f);
        ui().pointerDown(1, centre);
        ui().pointerUp(1, centre);
    };
    loadAll();
    // The control: without an ad the same press does reach the button.
    press();
    EXPECT_EQ(clicks, 1);
    ads->showInterstitial("i");
    press();
    t.seconds(ads->timing.interstitial + 0.1f);
    press();
    EXPECT_EQ(clicks, 0 + 1) << "the ad took both presses, also once it may be closed";
    // This corner lies above the game's button, so only the ad can be the UI found there.
    EXPECT_TRUE(ui().isOverUi({10.0f, 10.0f}));
    ads->close();
    press();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
