// An element that did not change keeps its last rectangle; everything that does change one shows in
// the very next layout: moves of the element or of a parent, edits of its RectTransform, a new
// parent at the same place in the tree, an element shown again after its parent moved, components
// added or removed, and a canvas that turns from nested to standalone.
#include "UiFixture.h"

#include <functional>

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::expectRect;
using ui_test::UiFixture;

using RelayoutTest = UiFixture;

TEST_F(RelayoutTest, MovesAndEditsShowInTheNextLayout) {
    // 1080 x 1920 pixels: one pixel per canvas unit, y down from the top.
    auto& c = canvas();
    auto& panel = element(c, "Panel", {0.5f, 0.5f}, {400, 400});
    auto& badge =
        element(panel, "Badge", {1, 1}, {100, 100}, {0, 0}, {1, 1});  // the panel's top-right corner
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {640, 760}, {740, 860}, "first layout");
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {640, 760}, {740, 860}, "nothing changed");

    panel.transform().setLocalPosition({100, -50, 0});
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {740, 810}, {840, 910}, "the parent moved");

    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {690, 910}, {740, 960}, "the parent shrank around its centre");
    panel.transform().setLocalScale({1, 1, 1});

    auto* rt = badge.getComponent<RectTransform>();
    rt->sizeDelta = {200, 50};
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {640, 810}, {840, 860}, "the size edited in place");

    rt->anchorMin = rt->anchorMax = {0, 0};
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {240, 1210}, {440, 1260}, "the anchors edited in place");

    rt->pivot = {0, 0};
    layout(1080, 1920);
    expectRect(ui().screenRect(badge), {440, 1160}, {640, 1210}, "the pivot edited in place");

    layout(540, 960);
    expectRect(ui().screenRect(badge), {220, 580}, {320, 605}, "the screen shrank");
}

TEST_F(RelayoutTest, ChangesOfTheTreeShowInTheNextLayout) {
    auto& c = canvas();
    auto& left = element(c, "Left", {0, 0.5f}, {200, 200}, {100, 0});
    auto& item = scene().createObject("Item", &left.transform());
    item.addComponent<RectTransform>().stretch({10, 10, 10, 10});
    element(c, "Right", {1, 0.5f}, {200, 200}, {-100, 0});
    layout(1080, 1920);
    expectRect(ui().screenRect(item), {10, 870}, {190, 1050}, "inside Left");

    // Moved under the canvas, between Left and Right: the same place in the walk, another parent.
    item.transform().setParent(&c.transform(), false);
    item.transform().setSiblingIndex(1);
    layout(1080, 1920);
    expectRect(ui().screenRect(item), {10, 10}, {1070, 1910}, "under the canvas");

    // Hidden while its new parent moves, then shown again: the last element of its canvas.
    auto& other = canvas("Other");
    auto& box = element(other, "Box", {0.5f, 0.5f}, {200, 200});
    auto& dot = element(box, "Dot", {0.5f, 0.5f}, {20, 20});
    layout(1080, 1920);
    dot.setActive(false);
    box.transform().setLocalPosition({300, 0, 0});
    layout(1080, 1920);
    dot.setActive(true);
    layout(1080, 1920);
    expectRect(ui().screenRect(dot), {830, 950}, {850, 970}, "shown again after its parent moved");
}

TEST_F(RelayoutTest, ComponentsAddedOrRemovedAreSeenAtTheNextLayout) {
    auto& c = canvas();
    auto& frame = element(c, "Frame", {0.5f, 0.5f}, {400, 400});
    auto& inner = element(frame, "Inner", {0.5f, 0.5f}, {100, 100});
    layout(1080, 1920);
    expectRect(ui().screenRect(inner), {490, 910}, {590, 1010}, "placed");

    // Without a RectTransform an element fills its parent, from the moment it is marked.
    scene().destroy(*inner.getComponent<RectTransform>());
    layout(1080, 1920);
    expectRect(ui().screenRect(inner), {340, 760}, {740, 1160}, "marked for removal");
    t.frames(1);
    layout(1080, 1920);
    expectRect(ui().screenRect(inner), {340, 760}, {740, 1160}, "removed");
    inner.addComponent<RectTransform>().place({0, 0}, {50, 50}, {0, 0});
    layout(1080, 1920);
    expectRect(ui().screenRect(inner), {315, 1135}, {365, 1185}, "a new RectTransform");

    // A button added to an element laid out before gets its look from the next layout on.
    Image& img = inner.addComponent<Image>();
    Button& b = inner.addComponent<Button>();
    b.setInteractable(false);
    layout(1080, 1920);
    EXPECT_EQ(img.tint(), b.disabledColor);
}

TEST_F(RelayoutTest, ACanvasTurnsFromNestedToStandaloneAndBack) {
    auto& outer = canvas("Outer");
    auto& slot = element(outer, "Slot", {0.5f, 0.5f}, {300, 200});
    auto& inner = scene().createObject("Inner", &slot.transform());
    inner.addComponent<RectTransform>().stretch();
    inner.addComponent<Canvas>();
    auto& mark = element(inner, "Mark", {0, 0}, {40, 40}, {0, 0}, {0, 0});
    layout(1080, 1920);
    expectRect(ui().screenRect(mark), {390, 1020}, {430, 1060}, "nested: in the slot");

    outer.getComponent<Canvas>()->setEnabled(false);
    layout(1080, 1920);
    expectRect(ui().screenRect(mark), {0, 1880}, {40, 1920}, "standalone: over the whole screen");

    outer.getComponent<Canvas>()->setEnabled(true);
    layout(1080, 1920);
    expectRect(ui().screenRect(mark), {390, 1020}, {430, 1060}, "nested again");
}

// On demand, frames make no pass of their own, yet each reader of a result sees the element where
// it is now: a press, a hit, a screen rectangle, an element's own rectangle, the element count.
TEST_F(RelayoutTest, OnDemandEveryReaderLaysOutFirst) {
    engine::Screen::set(1080, 1920);
    auto& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Go", {0, 0}, {100, 100}, &clicks);
    Image& look = *b.gameObject().getComponent<Image>();
    ui().setLayoutOnDemand(true);
    t.frames(1);
    b.setInteractable(false);
    t.frames(1);
    EXPECT_EQ(look.tint(), b.normalColor) << "a frame alone lays nothing out";
    b.setInteractable(true);

    auto& rt = *b.gameObject().getComponent<RectTransform>();
    struct Reader {
        const char* what;
        std::function<bool(glm::vec2 centre)> seesItAt;
    };
    const Reader readers[] = {
        {"press",
         [&](glm::vec2 p) {
             const int before = clicks;
             ui().pointerDown(1, p);
             ui().pointerUp(1, p);
             return clicks == before + 1;
         }},
        {"hit", [&](glm::vec2 p) { return ui().raycast(p) == &b.gameObject(); }},
        {"screen rectangle",
         [&](glm::vec2 p) { return glm::length(ui().screenRect(b.gameObject()).center() - p) < 1.0f; }},
        {"own rectangle",
         [&](glm::vec2 p) {
             return glm::length(glm::vec2(rt.toCanvas()[3]) - glm::vec2(p.x, 1920 - p.y)) < 1.0f;
         }},
    };
    float x = 0.0f;
    for (const Reader& r : readers) {
        x += 100.0f;
        rt.setAnchoredPosition({x, 0});
        t.frames(1);
        EXPECT_TRUE(r.seesItAt({540 + x, 960})) << r.what;
    }
    element(c, "Late", {0.5f, 0.5f}, {10, 10});
    t.frames(1);
    EXPECT_EQ(ui().elementCount(), 3u);
}

}  // namespace
