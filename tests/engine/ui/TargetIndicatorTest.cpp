// The target indicator: where a tracked point lands on the canvas (on screen, pushed to the edge,
// behind the camera) and what the layer draws for it through a real camera.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/TargetIndicatorLayer.h"

namespace {

using engine::ui::Rect;
using engine::ui::TargetIndicatorLayer;

const Rect kScreen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
constexpr float kMargin = 80.0f;

TEST(TargetIndicatorPlace, InsetsKeepTheArrowOffOneSideAlongTheSameDirection) {
    // Straight down with 200 more at the bottom; down and right keeps its direction from the centre.
    TargetIndicatorLayer::Placement p =
        TargetIndicatorLayer::place({0, -3, 1, 1}, kScreen, kMargin, {0, 200, 0, 0});
    EXPECT_NEAR(p.position.y, 280.0f, 0.5f);
    p = TargetIndicatorLayer::place({6, -3, 1, 1}, kScreen, kMargin, {0, 200, 0, 0});
    EXPECT_NEAR(p.position.x, 1000.0f, 0.5f) << "the side comes first";
    EXPECT_NEAR(p.position.y, 960.0f - 460.0f * 2880.0f / 3240.0f, 0.5f);
    p = TargetIndicatorLayer::place({1, -3, 1, 1}, kScreen, kMargin, {0, 200, 0, 0});
    EXPECT_NEAR(p.position.y, 280.0f, 0.5f) << "the raised bottom comes first";
    EXPECT_NEAR(p.position.x, 540.0f + 680.0f * 540.0f / (3.0f * 960.0f), 0.5f);
}

TEST(TargetIndicatorPlace, OnScreenOffScreenAndBehindTheCamera) {
    struct Row {
        const char* what;
        glm::vec4 clip;
        bool onScreen;
        glm::vec2 position;
    };
    const float w = 10.0f;
    for (const Row& r : {
             Row{"in the middle", {0, 0, 1, w}, true, {540, 960}},
             Row{"right of centre", {0.5f * w, -0.5f * w, 1, w}, true, {810, 480}},
             Row{"far right", {3 * w, 0, 1, w}, false, {1000, 960}},
             Row{"far above", {0, 5 * w, 1, w}, false, {540, 1840}},
             // Up and right at 45 degrees in clip space: the wide screen's side comes first.
             Row{"up and right", {2 * w, 2 * w, 1, w}, false, {1000, 960 + 460.0f * 960.0f / 540.0f}},
             // Behind and to the right reads as right, not mirrored to the left.
             Row{"behind, right", {0.2f * w, 0, -1, -w}, false, {1000, 960}},
             Row{"straight behind", {0, 0, -1, -w}, false, {540, 80}},
         }) {
        const TargetIndicatorLayer::Placement p = TargetIndicatorLayer::place(r.clip, kScreen, kMargin);
        EXPECT_EQ(p.onScreen, r.onScreen) << r.what;
        EXPECT_NEAR(p.position.x, r.position.x, 0.5f) << r.what;
        EXPECT_NEAR(p.position.y, r.position.y, 0.5f) << r.what;
        if (!p.onScreen) {
            // The arrow sits on the margin's rectangle and points from the centre toward the target.
            const bool onEdge =
                std::abs(p.position.x - 80.0f) < 0.5f || std::abs(p.position.x - 1000.0f) < 0.5f ||
                std::abs(p.position.y - 80.0f) < 0.5f || std::abs(p.position.y - 1840.0f) < 0.5f;
            EXPECT_TRUE(onEdge) << r.what;
            const glm::vec2 d = p.position - glm::vec2(540, 960);
            EXPECT_NEAR(p.angle, std::atan2(d.y, d.x), 1e-4f) << r.what;
        }
    }
}

class TargetIndicatorTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& eye = scene().createObject("Camera");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();  // at the origin, looking along +z
        engine::GameObject& c = canvas("Hud");
        engine::GameObject& layerObject = scene().createObject("Indicators", &c.transform());
        layer = &layerObject.addComponent<TargetIndicatorLayer>();
        layer->edgeMargin = kMargin;
        target = &scene().createObject("Target");
        indicator = &target->addComponent<engine::ui::TargetIndicator>();
        indicator->onScreenColor = glm::vec4(1, 0, 0, 1);
        indicator->offScreenColor = glm::vec4(0, 0, 1, 1);
        layout(540, 960);
    }
    // The vertices of the indicator's own colour, in canvas units (1080 x 1920, y up).
    std::vector<glm::vec2> drawn(glm::vec4 color) {
        engine::ui::UiDrawList list;
        ui().buildDrawList(list, {540, 960});
        std::vector<glm::vec2> out;
        for (const engine::ui::UiVertex& v : list.vertices())
            if (v.color == color)
                out.push_back({(v.position.x / v.position.w + 1.0f) * 540.0f,
                               (v.position.y / v.position.w + 1.0f) * 960.0f});
        return out;
    }
    static glm::vec2 centre(const std::vector<glm::vec2>& points) {
        glm::vec2 sum(0.0f);
        for (glm::vec2 p : points) sum += p;
        return points.empty() ? sum : sum / static_cast<float>(points.size());
    }

    TargetIndicatorLayer* layer = nullptr;
    engine::GameObject* target = nullptr;
    engine::ui::TargetIndicator* indicator = nullptr;
};

TEST_F(TargetIndicatorTest, AMarkerOverATargetInViewAndAnEdgeArrowForOneOutOfIt) {
    target->transform().setPosition({0, 0, 20});
    std::vector<glm::vec2> marker = drawn(indicator->onScreenColor);
    ASSERT_FALSE(marker.empty());
    EXPECT_TRUE(drawn(indicator->offScreenColor).empty());
    EXPECT_NEAR(centre(marker).x, 540.0f, 2.0f);
    EXPECT_NEAR(centre(marker).y, 960.0f, 2.0f);

    target->transform().setPosition({200, 0, 20});  // far to the right
    EXPECT_TRUE(drawn(indicator->onScreenColor).empty());
    std::vector<glm::vec2> arrow = drawn(indicator->offScreenColor);
    ASSERT_FALSE(arrow.empty());
    float right = 0.0f;
    for (glm::vec2 p : arrow) right = std::max(right, p.x);
    EXPECT_NEAR(right, 1000.0f, 1.0f) << "the tip at the right edge, inside the margin";
    EXPECT_NEAR(centre(arrow).y, 960.0f, 3.0f);

    target->transform().setPosition({0, 0, -20});  // straight behind
    arrow = drawn(indicator->offScreenColor);
    ASSERT_FALSE(arrow.empty());
    float low = 1e9f;
    for (glm::vec2 p : arrow) low = std::min(low, p.y);
    EXPECT_NEAR(low, 80.0f, 1.0f) << "behind reads as down";

    indicator->setEnabled(false);
    EXPECT_TRUE(drawn(indicator->offScreenColor).empty()) << "a disabled indicator is hidden";
    indicator->setEnabled(true);
    indicator->showOffScreen = false;
    EXPECT_TRUE(drawn(indicator->offScreenColor).empty());
}

TEST_F(TargetIndicatorTest, TheLayerNeverCatchesThePointer) {
    EXPECT_EQ(ui().raycast({270, 480}), nullptr);
}

}  // namespace

// Colour-safe: the marker in view gets an opaque black outline, wider than the usual one, and a
// white core, so it reads without its colour.
TEST_F(TargetIndicatorTest, ColourSafeMarkersHaveABlackOutlineAndAWhiteCore) {
    target->transform().setPosition({0, 0, 20});
    const glm::vec4 black(0, 0, 0, 1), white(1.0f);
    const auto reach = [](const std::vector<glm::vec2>& points) {
        float far = 0.0f;
        for (glm::vec2 p : points) far = std::max(far, glm::length(p - glm::vec2(540, 960)));
        return far;
    };
    const float usual = reach(drawn(layer->outlineColor));
    EXPECT_TRUE(drawn(black).empty());
    EXPECT_TRUE(drawn(white).empty());
    TargetIndicatorLayer::setColourSafe(true);
    const float safe = reach(drawn(black));
    const std::vector<glm::vec2> core = drawn(white);
    TargetIndicatorLayer::setColourSafe(false);
    EXPECT_GT(safe, usual + 1.0f);
    ASSERT_FALSE(core.empty());
    EXPECT_LT(reach(core), indicator->size * 0.5f) << "the core sits inside the shape";
}
