// The desktop services' own canvases (house ad, review card) take every sprite from the content's
// OverlayArt description: with the game's content they draw its sprites, with a content folder that
// describes none they still build, in plain colours, and a bad description is reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/ReviewPanel.h"
#include "engine/text/StringTable.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

std::string spriteOf(Scene& scene, const char* name) {
    GameObject* o = scene.find(name);
    if (!o) return "<missing " + std::string(name) + ">";
    return o->getComponent<ui::Image>()->spritePath();
}

// Builds both canvases and reads the sprite of one part of each kind of art.
struct Drawn {
    std::string card, cta, close, reviewCard, star, submit;
};
Drawn drawBoth(testing_support::TestEngine& t) {
    Scene& s = t.scene();
    AdOverlay ad(s, HouseAd{}, {});
    AdOverlay::State full;
    full.mode = AdOverlay::Mode::Interstitial;
    full.canClose = true;
    ad.apply(full);
    ReviewPanel review(s, ReviewPanelText{}, {});
    review.showStars(1);
    return {spriteOf(s, "AdOverlay/AdFullscreen/AdCard"),
            spriteOf(s, "AdOverlay/AdFullscreen/AdCard/AdCta"),
            spriteOf(s, "AdOverlay/AdFullscreen/AdClose"),
            spriteOf(s, "ReviewPanel/ReviewVeil/ReviewCard"),
            spriteOf(s, "ReviewPanel/ReviewVeil/ReviewCard/ReviewStar1"),
            spriteOf(s, "ReviewPanel/ReviewVeil/ReviewCard/ReviewSubmit")};
}

TEST(OverlayArt, TheGamesContentNamesEverySpriteTheOverlaysDraw) {
    testing_support::TestEngine t;
    const OverlayArt art = OverlayArt::load(t.engine.resources());
    const Drawn d = drawBoth(t);
    EXPECT_FALSE(art.panel.empty());
    EXPECT_EQ(d.card, art.panel);
    EXPECT_EQ(d.cta, art.pill);
    EXPECT_EQ(d.close, art.close);
    EXPECT_EQ(d.reviewCard, art.panel);
    EXPECT_EQ(d.star, art.star);
    EXPECT_EQ(d.submit, art.button);
}

TEST(OverlayArt, ContentWithoutADescriptionGetsPlainCanvasesAndABadOneIsReported) {
    testing_support::TempDir content;
    {
        testing_support::TestEngine t(content.str());
        LogCapture log;
        const Drawn d = drawBoth(t);
        for (const std::string& sprite : {d.card, d.cta, d.close, d.reviewCard, d.star, d.submit})
            EXPECT_EQ(sprite, "") << "the engine brings no art of its own";
        EXPECT_EQ(log.errorCount(), 0) << log.errors();
    }
    std::filesystem::create_directories(content.path() / "Services");
    std::ofstream(content.path() / "Services/OverlayArt.json") << R"({"panel": 3, "star": "UI/star")";
    testing_support::TestEngine t(content.str());
    LogCapture log;
    const OverlayArt art = OverlayArt::load(t.engine.resources());
    EXPECT_EQ(art.star, "");
    EXPECT_EQ(log.errorCount(), 1) << log.errors();
    EXPECT_TRUE(log.hasError("Services/OverlayArt.json")) << log.errors();
}

}  // namespace

// The house ad's words named by keys read in the current language and follow a change while the ad
// is open; plain words stay as written, and the reward countdown fills in its seconds either way.
TEST(HouseAdWords, KeysFollowTheLanguageAndTextsStayAsWritten) {
    testing_support::TestEngine t;
    Scene& s = t.scene();
    const HouseAd ad = HouseAd::parse(
        R"({"titleKey": "ad.title", "cta": "GO", "rewardWaitingKey": "ad.wait"})", "HouseAd.json");
    const auto table = [](const char* title, const char* wait) {
        StringTable tb;
        tb.set("ad.title", title);
        tb.set("ad.wait", wait);
        return tb;
    };
    Strings::set("en", table("CHOMP CITY", "reward in {s} s"), table("CHOMP CITY", "reward in {s} s"));
    AdOverlay overlay(s, ad, {});
    AdOverlay::State rewarded;
    rewarded.mode = AdOverlay::Mode::Rewarded;
    rewarded.secondsLeft = 3.0f;
    overlay.apply(rewarded);
    const auto textOf = [&](const char* path) { return s.find(path)->getComponent<ui::Text>()->text(); };
    EXPECT_EQ(textOf("AdOverlay/AdFullscreen/AdCard/AdTitle"), "CHOMP CITY");
    EXPECT_EQ(textOf("AdOverlay/AdFullscreen/AdRewardNote"), "reward in 3 s");
    Strings::set("zh", table("CHOMP CITY", "reward in {s} s"), table("怪兽吞城", "还剩 {s} 秒"));
    EXPECT_EQ(textOf("AdOverlay/AdFullscreen/AdCard/AdTitle"), "怪兽吞城");
    EXPECT_EQ(textOf("AdOverlay/AdFullscreen/AdCard/AdCta/Label"), "GO");
    overlay.apply(rewarded);
    EXPECT_EQ(textOf("AdOverlay/AdFullscreen/AdRewardNote"), "还剩 3 秒");
    Strings::set("default", StringTable{}, StringTable{});
}
