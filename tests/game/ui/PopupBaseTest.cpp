// The shared popup behaviour: how each kind of popup opens and closes, on unscaled time.
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "ui/PopupBase.h"

namespace {

// A popup object with a panel and, when asked, a fade.
std::string popupJson(const std::string& type, bool withFade) {
    // The Fade child is in the tree even when the component is given no reference to it, so a test
    // can check that it stays inactive. The optional piece brings its own trailing comma, which
    // the JSON needs before the next key.
    return R"({"name": "Popup", "components": [{"type": "PopupBase", "PanelMain": "@Panel",)" +
           std::string(withFade ? R"( "Fade": "@Fade",)" : "") + R"( "TweenType": ")" + type +
           R"(", "Time": 0.5, "Stats": {"From": [0, -800, 0], "To": [0, 0, 0]}}],
      "children": [{"name": "Fade", "active": false}, {"name": "Panel", "active": false}]})";
}

class PopupBaseTest : public ::testing::Test {
protected:
    // Builds a popup in the current scene and points root at it, so child() and the two checks
    // below refer to the popup made last.
    PopupBase& make(const std::string& type, bool withFade = true) {
        auto tmpl = engine::Template::parse("Test/Popup", popupJson(type, withFade));
        root = &tmpl->instantiate(t.scene());
        return *root->getComponent<PopupBase>();
    }
    // Needs a popup from make() first, and a name that exists, because the result of find() is
    // dereferenced unchecked.
    engine::GameObject& child(const char* name) { return root->transform().find(name)->gameObject(); }
    bool panelActive() { return child("Panel").activeSelf(); }
    bool fadeActive() { return child("Fade").activeSelf(); }

    testing_support::TestEngine t;
    // Not owned here: the object belongs to the scene.
    engine::GameObject* root = nullptr;
};

// No frame passes between a call and its checks, so the change has to happen inside Show() and
// Hide() themselves.
TEST_F(PopupBaseTest, StaticShowsAndHidesAtOnce) {
    PopupBase& popup = make("Static");
    EXPECT_FALSE(popup.IsShow);
    popup.Show();
    EXPECT_TRUE(popup.IsShow);
    EXPECT_TRUE(panelActive());
    EXPECT_TRUE(fadeActive());
    popup.Hide();
    EXPECT_FALSE(popup.IsShow);
    EXPECT_FALSE(panelActive());
    EXPECT_FALSE(fadeActive());
}

TEST_F(PopupBaseTest, ScaleGrowsFromTheHiddenStateAndStaysVisibleUntilItsHideEnds) {
    PopupBase& popup = make("Scale");
    // The template's From and To are positions, with a -800 in them, so the scale test sets its
    // own range from 0.2 to 1.
    popup.Stats = {glm::vec3(0.2f), glm::vec3(1.0f)};
    engine::Transform& panel = child("Panel").transform();
    popup.Show();
    EXPECT_TRUE(panelActive());
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.2f) << "starts from the hidden state";
    // Half of the 0.5 s animation. The checks ask only for a value between the two ends, so the
    // easing curve stays free to change.
    t.seconds(0.25f);
    EXPECT_GT(panel.localScale().x, 0.2f);
    EXPECT_LT(panel.localScale().x, 1.0f);
    t.seconds(0.3f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);

    popup.Hide();
    EXPECT_FALSE(popup.IsShow) << "follows the call, not the animation";
    // 0.45 s of the 0.5 s have passed, so panel and fade must still be visible; the next 0.1 s
    // carries the animation past its end.
    t.seconds(0.45f);
    EXPECT_TRUE(panelActive());
    EXPECT_TRUE(fadeActive());
    EXPECT_LT(panel.localScale().x, 1.0f);
    t.seconds(0.1f);
    EXPECT_FALSE(panelActive());
    EXPECT_FALSE(fadeActive());
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.2f);
}

TEST_F(PopupBaseTest, PositionSlidesInAndExitLeavesAtOnceWithoutAnimation) {
    PopupBase& popup = make("Position");
    engine::Transform& panel = child("Panel").transform();
    popup.Show();
    EXPECT_FLOAT_EQ(panel.localPosition().y, -800.0f);
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0.0f);

    popup.Exit();
    EXPECT_FALSE(popup.IsShow);
    EXPECT_FALSE(panelActive());
    EXPECT_FALSE(fadeActive());
    t.seconds(0.6f);
    // A hide animation started by Exit() would have moved the panel towards -800 by now.
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0.0f) << "no animation plays after Exit";
}

TEST_F(PopupBaseTest, APopupWithoutAFadeShowsAndHidesItsPanelAlone) {
    for (const char* type : {"Scale", "Position", "Static"}) {
        PopupBase& popup = make(type, false);
        popup.Show();
        t.seconds(0.6f);
        EXPECT_TRUE(panelActive()) << type;
        EXPECT_FALSE(fadeActive()) << type;
        popup.Hide();
        t.seconds(0.6f);
        EXPECT_FALSE(panelActive()) << type;
        root->destroy();
        // A frame after destroy(), so that the old popup is gone before the next one is built with
        // the same names.
        t.frames(1);
    }
}

// With a time scale of 0 the game's scaled time stands still, so the panel can arrive only if the
// animation counts unscaled time.
TEST_F(PopupBaseTest, AnimatesWhileTheGameIsPaused) {
    PopupBase& popup = make("Position");
    engine::Transform& panel = child("Panel").transform();
    t.engine.time().setTimeScale(0.0f);
    popup.Show();
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 0.0f);
    popup.Hide();
    t.seconds(0.6f);
    EXPECT_FALSE(panelActive());
    t.engine.time().setTimeScale(1.0f);
}

TEST_F(PopupBaseTest, AShowDuringAHideCancelsThePendingDeactivation) {
    PopupBase& popup = make("Scale");
    popup.Stats = {glm::vec3(0.0f), glm::vec3(1.0f)};
    popup.Show();
    t.seconds(0.6f);
    popup.Hide();
    // The hide is halfway. Its end would fall 0.25 s into the 0.6 s wait after the second Show(),
    // so a deactivation left pending would have switched the panel off before the checks.
    t.seconds(0.25f);
    popup.Show();
    t.seconds(0.6f);
    EXPECT_TRUE(popup.IsShow);
    EXPECT_TRUE(panelActive());
    EXPECT_TRUE(fadeActive());
    EXPECT_FLOAT_EQ(child("Panel").transform().localScale().x, 1.0f);
}

TEST_F(PopupBaseTest, AnUnknownTypeShowsNothingButStillCountsAsShown) {
    PopupBase& popup = make("Static");
    // The cast yields a value that is none of the kinds used above. Show() sets IsShow all the
    // same, but activates neither panel nor fade.
    popup.TweenType = static_cast<PopupTweenType>(7);
    popup.Show();
    EXPECT_TRUE(popup.IsShow);
    EXPECT_FALSE(panelActive());
    EXPECT_FALSE(fadeActive());
}

}  // namespace
