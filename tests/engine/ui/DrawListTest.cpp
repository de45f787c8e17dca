// Shapes the UI emits, checked without GL: fills, slicing, text quads, batching and clipping.
#include "UiFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Mask.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::UiFixture;

// Covered area in clip space (each triangle's area, with the matrix set to pixels).
float area(const UiDrawList& l) {
    float a = 0;
    const auto& v = l.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        glm::vec2 p0(v[i].position), p1(v[i + 1].position), p2(v[i + 2].position);
        a += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return a;
}

using DrawListTest = UiFixture;

TEST_F(DrawListTest, FillAmountsCoverTheirShareOfTheRectangle) {
    auto& o = scene().createObject("Img");
    Image& img = o.addComponent<Image>();
    img.type = ImageType::Filled;
    const Rect r{{0, 0}, {200, 100}};
    // Radial fills go by angle: on a square, each eighth of a turn is an eighth of the area.
    const Rect square{{0, 0}, {100, 100}};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    for (Case k : {Case{FillMethod::Horizontal, 0, 0.6f}, Case{FillMethod::Horizontal, 1, 0.25f},
                   Case{FillMethod::Vertical, 0, 0.3f}, Case{FillMethod::Radial, 0, 0.25f},
                   Case{FillMethod::Radial, 2, 0.625f}, Case{FillMethod::Radial, 1, 0.375f},
                   Case{FillMethod::Radial, 3, 1.0f}, Case{FillMethod::Radial, 1, 0.0f}}) {
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = k.amount;
        UiDrawList list;
        DrawContext ctx{list, 1.0f, 0.0};
        const bool radial = k.method == FillMethod::Radial;
        img.draw(ctx, radial ? square : r);
        EXPECT_NEAR(area(list), (radial ? 10000 : 20000) * k.amount, 1.0f)
            << int(k.method) << " " << k.amount;
    }
    // A radial quarter from the bottom, clockwise, covers the bottom-left corner, not the right.
    img.fillMethod = FillMethod::Radial;
    img.fillOrigin = 0;
    img.fillAmount = 0.25f;
    UiDrawList list;
    DrawContext ctx{list, 1.0f, 0.0};
    img.draw(ctx, r);
    for (auto& v : list.vertices()) EXPECT_LE(v.position.x, 100.01f);
    // The horizontal fill from the left keeps the left edge and crops the texture with it.
    img.setSprite(std::string("Sprites/UI/pill"));
    img.fillMethod = FillMethod::Horizontal;
    img.fillAmount = 0.5f;
    UiDrawList l2;
    DrawContext c2{l2, 1.0f, 0.0};
    img.draw(c2, r);
    glm::vec4 uv = img.sprite()->uv();
    float maxU = 0;
    for (auto& v : l2.vertices()) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, uv.x + (uv.z - uv.x) * 0.5f, 1e-5f);
}

TEST_F(DrawListTest, SlicedImagesKeepTheirCorners) {
    auto& o = scene().createObject("Panel");
    Image& img = o.addComponent<Image>();
    img.setSprite(std::string("Sprites/UI/panel"));
    img.type = ImageType::Sliced;
    img.sliceBorder = glm::vec4(32);
    UiDrawList list;
    DrawContext ctx{list, 1.0f, 0.0};
    img.draw(ctx, Rect{{0, 0}, {600, 200}});
    ASSERT_EQ(list.vertices().size(), 9u * 6u);
    EXPECT_NEAR(area(list), 600 * 200, 1.0f);
    // The bottom-left corner quad is 32 x 32 and maps to the sprite's 32-pixel corner.
    const auto& v = list.vertices();
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 32, 1e-3f);
    glm::vec4 uv = img.sprite()->uv();
    EXPECT_NEAR(v[1].uv.x - v[0].uv.x, (uv.z - uv.x) * 32 / 96.0f, 1e-5f);
}

TEST_F(DrawListTest, TextDrawsOneQuadPerGlyphAndBatchesAcrossElements) {
    auto& c = canvas();
    auto& label = element(c, "Label", {0.5f, 0.5f}, {800, 200});
    Text& text = label.addComponent<Text>();
    text.setText("吃 City 吃");
    auto& icon = element(c, "Icon", {0.5f, 0.5f}, {100, 100});
    icon.addComponent<Image>().setSprite(std::string("Sprites/Icons/star"));
    auto& label2 = element(c, "Label2", {0.5f, 0.2f}, {800, 200});
    label2.addComponent<Text>().setText("吃");
    layout(1080, 1920);
    UiDrawList list;
    ui().buildDrawList(list, {1080, 1920});
    EXPECT_EQ(list.vertices().size(), (6u + 1u + 1u) * 6u) << "spaces draw nothing";
    EXPECT_EQ(list.batches().size(), 1u) << "glyphs, a sprite and more glyphs share one batch";
    // Outlines draw eight offset copies under the text.
    text.outlineWidth = 3;
    UiDrawList outlined;
    ui().buildDrawList(outlined, {1080, 1920});
    EXPECT_EQ(outlined.vertices().size(), (6u * 9u + 1u + 1u) * 6u);
}

TEST_F(DrawListTest, MaskedChildrenGetTheMasksClipRectangle) {
    auto& c = canvas();
    auto& window = element(c, "Window", {0.5f, 0.5f}, {400, 200});
    window.addComponent<Image>();
    window.addComponent<Mask>();
    auto& row = element(window, "Row", {0.5f, 0.5f}, {1000, 50});
    row.addComponent<Image>();
    layout(1080, 1920);
    UiDrawList list;
    ui().buildDrawList(list, {1080, 1920});
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_LT(list.batches()[0].clip.min.x, -1e29f) << "the mask's own graphic is not clipped";
    const Rect& clip = list.batches()[1].clip;
    EXPECT_NEAR(clip.min.x, 340, 0.5f);
    EXPECT_NEAR(clip.max.x, 740, 0.5f);
    EXPECT_NEAR(clip.min.y, 860, 0.5f);
    EXPECT_NEAR(clip.max.y, 1060, 0.5f);
}

}  // namespace

namespace {

using namespace engine;
using namespace engine::ui;

using WorldCanvasTest = ui_test::UiFixture;

TEST_F(WorldCanvasTest, BoardsOverObjectsFaceTheCameraAndSitWhereTheObjectIs) {
    auto& camObj = scene().createObject("Camera");
    camObj.setTag("MainCamera");
    Camera& cam = camObj.addComponent<Camera>();
    camObj.transform().setPosition({0, 10, -10});
    camObj.transform().lookAt({0, 0, 0});
    // A health bar 2 units over a car at (3, 0, 0): 200 x 30 canvas units, 0.01 world units each.
    auto& car = scene().createObject("Car");
    car.transform().setPosition({3, 0, 0});
    auto& board = scene().createObject("HealthBar", &car.transform());
    board.transform().setLocalPosition({0, 2, 0});
    auto& rt = board.addComponent<RectTransform>();
    rt.sizeDelta = {200, 30};
    board.addComponent<Canvas>().mode = CanvasMode::WorldSpace;
    board.addComponent<ui::Image>();
    auto& label = scene().createObject("Name", &board.transform());
    label.addComponent<RectTransform>().place({0.5f, 1}, {300, 60}, {0, 40});
    label.addComponent<Text>().setText("Rex 霸王龙");
    layout(540, 960);
    UiDrawList list;
    ui().buildDrawList(list, {540, 960});
    ASSERT_GE(list.vertices().size(), 6u);
    // The bar's corners, through the camera, surround the point above the car.
    glm::vec3 at = cam.worldToScreen({3, 2, 0});
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 6; ++i) {
        glm::vec4 c = list.vertices()[i].position;
        glm::vec2 px((c.x / c.w * 0.5f + 0.5f) * 540, (0.5f - c.y / c.w * 0.5f) * 960);
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, at.x, 1.0f);
    EXPECT_NEAR((lo.y + hi.y) / 2, at.y, 1.0f);
    // Facing the camera: the board is level on screen and 2 world units wide at that depth.
    EXPECT_NEAR(list.vertices()[0].position.y / list.vertices()[0].position.w,
                list.vertices()[1].position.y / list.vertices()[1].position.w, 1e-4f);
    glm::vec3 right = cam.worldToScreen(glm::vec3(3, 2, 0) + cam.transform().right() * 1.0f);
    EXPECT_NEAR(hi.x - lo.x, 2 * (right.x - at.x), 1.5f);
    // World boards draw under screen canvases and never catch the pointer.
    auto& screenUi = canvas();
    auto& hud = element(screenUi, "Hud", {0.5f, 0.5f}, {100, 100});
    hud.addComponent<ui::Image>();
    layout(540, 960);
    UiDrawList both;
    ui().buildDrawList(both, {540, 960});
    EXPECT_EQ(both.vertices().back().position.w, 1.0f) << "the screen canvas comes last";
    EXPECT_EQ(ui().raycast(glm::vec2(at)), nullptr);
}

}  // namespace
