// Fitting a label to its rectangle: shrink on whole words down to the readable floor, then cut
// with "…"; a word is never split across lines to make it fit.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"

namespace {

using engine::ui::Rect;
using engine::ui::Text;

struct FitCase {
    const char* what;
    const char* text;
    glm::vec2 box;
    bool wrap, shrink, ellipsis;
    // Expected: the text shown whole, and the size not under this.
    bool whole;
    float atLeast;
};

TEST(TextFit, ShrinksOnWholeWordsThenCutsWithAnEllipsis) {
    const FitCase cases[] = {
        {"short name fits as it is", "Rex", {300, 60}, false, true, true, true, 40},
        {"a long name shrinks before it is cut", "TowerTumble", {260, 60}, false, true, true, true, 24},
        {"a name too long even at the floor is cut",
         "TowerTumbleTheMightyDestroyer",
         {260, 60},
         false,
         true,
         true,
         false,
         24},
        // Wrapping on, one word wider than the box: shrink, never "TowerTumble / r".
        {"a wrapping label shrinks instead of splitting a word",
         "TowerTumble",
         {200, 120},
         true,
         true,
         false,
         true,
         24},
        {"two lines at word boundaries keep the size",
         "Destroy 5 Eiffel towers",
         {300, 120},
         true,
         true,
         false,
         true,
         40},
        {"Chinese is cut between characters",
         "怪物尚未解锁金钱不足怪物尚未解锁",
         {260, 60},
         false,
         true,
         true,
         false,
         24},
        {"ten digits fit their box", "1234567890", {300, 60}, false, true, true, true, 24},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        Text t;
        t.fontSize = 40;
        t.wrap = c.wrap;
        t.shrinkToFit = c.shrink;
        t.ellipsis = c.ellipsis;
        t.setText(c.text);
        const Rect rect{{0, 0}, c.box};
        const engine::TextLayout& l = t.layout(rect, 0.5f);  // the 540x960 window
        EXPECT_FALSE(l.brokeWord);
        EXPECT_LE(l.extent.x, c.box.x + 0.5f);
        EXPECT_LE(l.extent.y, c.box.y + 0.5f);
        EXPECT_GE(t.fittedSize(), c.atLeast);
        EXPECT_GE(t.fittedSize() * 0.5f, 12.0f) << "under 12 pixels";
        if (c.whole) {
            EXPECT_EQ(t.shownText(), c.text);
        } else {
            const std::string& s = t.shownText();
            ASSERT_GE(s.size(), 4u);
            EXPECT_EQ(s.substr(s.size() - 3), "\u2026");
            EXPECT_EQ(std::string(c.text).rfind(s.substr(0, s.size() - 3), 0), 0u) << s;
        }
        EXPECT_EQ(t.text(), c.text) << "the label keeps its own text";
    }
}

TEST(TextFit, TheCutFollowsTheText) {
    Text t;
    t.fontSize = 40;
    t.wrap = false;
    t.ellipsis = true;
    t.setText("TowerTumbleTheMightyDestroyer");
    const Rect rect{{0, 0}, {200, 60}};
    t.layout(rect, 0.5f);
    EXPECT_NE(t.shownText(), t.text());
    t.setText("Rex");
    t.layout(rect, 0.5f);
    EXPECT_EQ(t.shownText(), "Rex");
}

}  // namespace

// Large text: every label grows where its box has room, and where it has none it steps back, never
// under its own size (or, shrinking anyway, under the readable floor), so what fitted still fits.
TEST(TextFit, TheGlobalScaleGrowsTextsThatHaveRoomAndKeepsTheRestFitting) {
    struct Case {
        const char* what;
        const char* text;
        glm::vec2 box;
        bool shrink;
        float atLeast, atMost;
    } cases[] = {
        {"room to grow", "Rex", {400, 100}, false, 52, 52},
        {"no room: back to its own size", "MISSION COMPLETE", {420, 50}, false, 40, 44},
        {"shrink-to-fit keeps its floor", "TowerTumbleTheMighty", {300, 60}, true, 24, 52},
        {"no box: grows", "Rex", {0, 0}, false, 52, 52},
    };
    engine::ui::Text::setGlobalScale(1.3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text t;
        t.fontSize = 40;
        t.wrap = false;
        t.shrinkToFit = c.shrink;
        t.setText(c.text);
        const engine::TextLayout& l = t.layout(Rect{{0, 0}, c.box}, 0.5f);
        EXPECT_GE(t.fittedSize(), c.atLeast - 0.01f);
        EXPECT_LE(t.fittedSize(), c.atMost + 0.01f);
        if (c.box.x > 0) {
            EXPECT_LE(l.extent.x, c.box.x + 0.5f);
        }
    }
    engine::ui::Text::setGlobalScale(1.0f);
    Text t;
    t.fontSize = 40;
    t.setText("Rex");
    t.layout(Rect{{0, 0}, {400, 100}}, 0.5f);
    EXPECT_EQ(t.fittedSize(), 40.0f) << "normal size again";
}
