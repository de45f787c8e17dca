// A canvas inside another: laid out in its parent's place, drawn and hit at the parent's rank unless
// it overrides sorting, when it becomes a layer of its own over the parent (a button lifted over a
// full-screen dimming overlay).
#include "UiFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::UiFixture;

using CanvasLayerTest = UiFixture;

TEST_F(CanvasLayerTest, AnOverridingNestedCanvasLiftsItsElementOverALaterOverlay) {
    auto& menu = canvas("Menu");
    int clicks = 0;
    Button& deploy = button(menu, "Deploy", {0, -600}, {400, 200}, &clicks);
    auto& icon = element(deploy.gameObject(), "Icon", {0.5f, 0.5f}, {100, 100});
    icon.addComponent<Image>().color = {0, 1, 0, 1};
    auto& overlay = scene().createObject("Overlay", &menu.transform());
    overlay.addComponent<RectTransform>().stretch();
    Image& dim = overlay.addComponent<Image>();
    dim.color = {0, 0, 0, 0.6f};
    const glm::vec2 onDeploy(540, 960 + 600);

    // The colour of the last shape drawn.
    const auto drawnLast = [&] {
        UiDrawList list;
        ui().buildDrawList(list, {1080, 1920});
        return list.vertices().empty() ? glm::vec4(-1) : list.vertices().back().color;
    };
    layout(1080, 1920);
    EXPECT_EQ(ui().raycast(onDeploy), &overlay) << "the overlay lies over the button";

    Canvas& layer = deploy.gameObject().addComponent<Canvas>();
    layer.sortOrder = 10;
    layout(1080, 1920);
    EXPECT_EQ(ui().raycast(onDeploy), &overlay) << "a nested canvas alone keeps its parent's order";

    layer.overrideSorting = true;
    layout(1080, 1920);
    EXPECT_EQ(ui().raycast(onDeploy), &icon) << "the lifted button takes the press";
    EXPECT_EQ(drawnLast(), glm::vec4(0, 1, 0, 1)) << "the lifted button's icon is drawn after the overlay";
    const Rect r = ui().screenRect(deploy.gameObject());
    EXPECT_NEAR(r.center().x, 540, 0.5f) << "laid out in its place in the parent";
    EXPECT_NEAR(r.center().y, 960 + 600, 0.5f);
    ui().pointerDown(1, onDeploy);
    ui().pointerUp(1, onDeploy);
    EXPECT_EQ(clicks, 1);

    // Over a higher canvas it still stays under: its own order decides.
    auto& popup = canvas("Popup", 20);
    auto& veil = scene().createObject("Veil", &popup.transform());
    veil.addComponent<RectTransform>().stretch();
    veil.addComponent<Image>().color = {1, 0, 0, 0.5f};
    layout(1080, 1920);
    EXPECT_EQ(ui().raycast(onDeploy), &veil);
    EXPECT_EQ(drawnLast(), glm::vec4(1, 0, 0, 0.5f));
}

}  // namespace
