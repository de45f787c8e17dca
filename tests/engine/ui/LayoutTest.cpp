// Anchors, pivots, the canvas scaler in portrait and landscape, scale and rotation from the
// Transform, sibling order, and list layout.
#include "UiFixture.h"

#include "engine/core/Tween.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollList.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::expectRect;
using ui_test::UiFixture;

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsAndTheScalerPlaceElementsInPortraitAndLandscape) {
    auto& c = canvas();
    auto& corner = element(c, "Corner", {1, 1}, {200, 100}, {-20, -20}, {1, 1});  // top-right, inset 20
    auto& centre = element(c, "Centre", {0.5f, 0.5f}, {400, 400});
    auto& bar = element(c, "Bottom", {0, 0}, {0, 120}, {0, 0}, {0.5f, 0});
    bar.getComponent<RectTransform>()->anchorMax = {1, 0};  // stretched along the bottom edge
    auto& inset = scene().createObject("Inset", &c.transform());
    inset.addComponent<RectTransform>().stretch({10, 20, 30, 40});

    struct Case {
        int w, h;
        float scale;  // pixels per canvas unit
    };
    for (Case k : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}, Case{960, 540, 540.0f / 1920.0f},
                   Case{1920, 1080, 1080.0f / 1920.0f}}) {
        layout(k.w, k.h);
        const float s = k.scale, W = float(k.w), H = float(k.h);
        // Screen rectangles are pixels from the top-left.
        expectRect(ui().screenRect(corner), {W - 220 * s, 20 * s}, {W - 20 * s, 120 * s}, "corner");
        expectRect(ui().screenRect(centre), {W / 2 - 200 * s, H / 2 - 200 * s},
                   {W / 2 + 200 * s, H / 2 + 200 * s}, "centre");
        expectRect(ui().screenRect(bar), {0, H - 120 * s}, {W, H}, "bottom bar");
        expectRect(ui().screenRect(inset), {10 * s, 40 * s}, {W - 30 * s, H - 20 * s}, "inset");
    }
    // Match the width: a landscape window scales by its width instead.
    c.getComponent<Canvas>()->scaleMode = CanvasScale::MatchWidthOrHeight;
    c.getComponent<Canvas>()->matchWidthOrHeight = 0.0f;
    layout(960, 540);
    EXPECT_NEAR(ui().screenRect(centre).width(), 400 * 960.0f / 1080.0f, 0.6f);
}

TEST_F(LayoutTest, ScaleAndRotationComeFromTheTransform) {
    auto& c = canvas();
    auto& track = element(c, "Track", {0.5f, 0.5f}, {600, 40});
    // A progress bar: the fill stretches over its track, pivot at the left, scaled on x.
    auto& fill = scene().createObject("Fill", &track.transform());
    auto& rt = fill.addComponent<RectTransform>();
    rt.pivot = {0, 0.5f};
    rt.stretch();
    fill.transform().setLocalScale({0.6f, 1, 1});
    layout(1080, 1920);
    Rect tr = ui().screenRect(track), fr = ui().screenRect(fill);
    EXPECT_NEAR(fr.min.x, tr.min.x, 0.5f);
    EXPECT_NEAR(fr.width(), 0.6f * tr.width(), 0.5f);
    EXPECT_NEAR(fr.height(), tr.height(), 0.5f);
    // A quarter turn swaps the box's sides around its pivot.
    track.transform().setLocalEulerAngles({0, 0, 90});
    layout(1080, 1920);
    Rect turned = ui().screenRect(track);
    EXPECT_NEAR(turned.width(), 40, 0.5f);
    EXPECT_NEAR(turned.height(), 600, 0.5f);
    EXPECT_NEAR(turned.center().x, 540, 0.5f);
    // Position tweens move UI: the anchored position is the local position.
    track.transform().setLocalEulerAngles({0, 0, 0});
    track.transform().setLocalPosition({100, -50, 0});
    layout(1080, 1920);
    EXPECT_NEAR(ui().screenRect(track).center().x, 640, 0.5f);
    EXPECT_NEAR(ui().screenRect(track).center().y, 1010, 0.5f);
}

TEST_F(LayoutTest, ListRowsFollowSiblingOrder) {
    auto& c = canvas();
    auto& list = element(c, "Content", {0.5f, 1}, {500, 0}, {0, 0}, {0.5f, 1});
    auto& layoutComp = list.addComponent<ListLayout>();
    layoutComp.spacing = 10;
    layoutComp.padding = {0, 5, 0, 5};
    GameObject* rows[3];
    const char* names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) rows[i] = &element(list, names[i], {0.5f, 1}, {500, 100});
    layout(1080, 1920);
    auto top = [&](GameObject* o) { return ui().screenRect(*o).min.y; };
    EXPECT_NEAR(top(rows[0]), 5, 0.5f);
    EXPECT_NEAR(top(rows[1]), 115, 0.5f);
    EXPECT_NEAR(top(rows[2]), 225, 0.5f);
    EXPECT_NEAR(ui().screenRect(list).height(), 330, 0.5f) << "the content grew to hold its rows";
    // A row moved first among its siblings is drawn at the top; one moved last at the bottom.
    rows[2]->transform().setAsFirstSibling();
    rows[0]->transform().setAsLastSibling();
    layout(1080, 1920);
    EXPECT_NEAR(top(rows[2]), 5, 0.5f);
    EXPECT_NEAR(top(rows[1]), 115, 0.5f);
    EXPECT_NEAR(top(rows[0]), 225, 0.5f);
    // Inactive rows take no room.
    rows[1]->setActive(false);
    layout(1080, 1920);
    EXPECT_NEAR(top(rows[0]), 115, 0.5f);
}

TEST_F(LayoutTest, ScrollListHoldsItsContentInView) {
    auto& c = canvas();
    auto& view = element(c, "View", {0.5f, 0.5f}, {500, 300});
    auto& scroll = view.addComponent<ScrollList>();
    auto& content = element(view, "Content", {0.5f, 1}, {500, 0}, {0, 0}, {0.5f, 1});
    content.addComponent<ListLayout>();
    for (int i = 0; i < 10; ++i) element(content, "Row", {0.5f, 1}, {500, 100});
    scroll.content = content.getComponent<RectTransform>();
    layout(1080, 1920);
    Rect v = ui().screenRect(view);
    EXPECT_NEAR(ui().screenRect(content).min.y, v.min.y, 0.5f);
    scroll.scrollBy({0, 250});  // dragging up reveals later rows
    layout(1080, 1920);
    EXPECT_NEAR(ui().screenRect(content).min.y, v.min.y - 250, 0.5f);
    scroll.scrollBy({0, 5000});  // past the end: held at the last row
    layout(1080, 1920);
    EXPECT_NEAR(ui().screenRect(content).max.y, v.max.y, 0.5f);
    scroll.scrollTo(0.0f);
    layout(1080, 1920);
    EXPECT_NEAR(ui().screenRect(content).min.y, v.min.y, 0.5f);
}

TEST_F(LayoutTest, FadesAndScalesRunOnUnscaledTimeWhilePaused) {
    auto& c = canvas();
    auto& panel = element(c, "Panel", {0.5f, 0.5f}, {300, 300});
    auto& img = panel.addComponent<Image>();
    t.engine.time().setTimeScale(0.0f);
    tween::fade(img, 0.0f, 0.5f).unscaled();
    tween::scale(panel.transform(), 2.0f, 0.5f).unscaled();
    t.seconds(0.6f);
    EXPECT_FLOAT_EQ(img.alpha(), 0.0f);
    layout(1080, 1920);
    EXPECT_NEAR(ui().screenRect(panel).width(), 600, 0.5f);
}

}  // namespace
