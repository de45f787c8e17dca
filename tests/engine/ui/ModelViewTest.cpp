// A 3D look drawn flat into a UI rectangle: fitted and centred, back faces dropped and the rest
// sorted far to near, lit from its light, a turning look kept at one size, nothing for a hidden one.
#include <algorithm>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ModelView.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::UiFixture;

struct ModelViewTest : UiFixture {
    GameObject& stage = scene().createObject("Stage");
    GameObject& look = scene().createObject("Look", &stage.transform());
    ModelView& view = scene().createObject("View").addComponent<ModelView>();
    const Rect rect{{-300, -200}, {300, 400}};
    void SetUp() override {
        UiFixture::SetUp();
        stage.transform().setPosition({0, -200, 0});
        MeshRenderer& body = look.addComponent<MeshRenderer>();
        body.mesh = PrimitiveMesh::Box;
        body.size = {2, 4, 1};
        body.offset = {0, 2, 0};
        body.color = {0.2f, 0.8f, 0.3f, 1.0f};
        view.Target = &stage;
    }
    UiDrawList draw() {
        UiDrawList list;
        DrawContext ctx{list, 1.0f, 0.0};
        view.draw(ctx, rect);
        return list;
    }
};

TEST_F(ModelViewTest, TheLookIsFittedIntoTheRectangleWithOnlyItsFrontFaces) {
    view.ViewAngles = {0, 0};
    const UiDrawList list = draw();
    // A box seen square on shows one face: two of its twelve triangles.
    EXPECT_EQ(view.triangleCount(), 2u);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& v : list.vertices()) {
        lo = glm::min(lo, glm::vec2(v.position));
        hi = glm::max(hi, glm::vec2(v.position));
    }
    // 4 tall fills 0.9 of the 600 high rectangle; the box is centred in it.
    EXPECT_NEAR(hi.y - lo.y, 0.9f * 600.0f, 0.5f);
    EXPECT_NEAR(hi.x - lo.x, 0.9f * 600.0f * 0.5f, 0.5f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, rect.center().x, 0.5f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, rect.center().y, 0.5f);
}

TEST_F(ModelViewTest, FacesGoFarToNearAndTheLitSideIsBrighter) {
    view.ViewAngles = {30, 35};
    view.LightFrom = {0, 1, 0};  // from straight above: the top is the bright face
    const UiDrawList list = draw();
    ASSERT_EQ(view.triangleCount(), 6u) << "three faces of a box seen from above a corner";
    float top = 0, side = 1e9f;
    for (size_t i = 0; i < list.vertices().size(); i += 3) {
        const float g = list.vertices()[i].color.g;
        top = std::max(top, g);
        side = std::min(side, g);
    }
    EXPECT_GT(top, side + 0.1f);
    // Adding a box in front: it comes last, over the first.
    GameObject& front = scene().createObject("Front", &look.transform());
    MeshRenderer& near = front.addComponent<MeshRenderer>();
    near.mesh = PrimitiveMesh::Box;
    near.size = glm::vec3(0.5f);
    near.offset = {0, 1, -2};
    near.color = {1, 0, 0, 1};
    const UiDrawList both = draw();
    ASSERT_EQ(view.triangleCount(), 12u);
    EXPECT_GT(both.vertices().back().color.r, both.vertices().back().color.g)
        << "the nearest box is drawn last";
    EXPECT_GT(both.vertices().front().color.g, both.vertices().front().color.r);
}

TEST_F(ModelViewTest, ATurningLookKeepsItsSizeAndAHiddenOneDrawsNothing) {
    // A long low box, so its width decides the fit whichever way it faces.
    look.getComponent<MeshRenderer>()->size = {4, 1, 1};
    view.ViewAngles = {0, 0};
    auto height = [&] {
        const UiDrawList list = draw();
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : list.vertices()) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
        }
        return hi - lo;
    };
    const float first = height();
    for (float yaw : {20.0f, 45.0f, 90.0f, 160.0f}) {
        stage.transform().setLocalEulerAngles({0, yaw, 0});
        EXPECT_NEAR(height(), first, first * 0.02f) << yaw;
    }
    look.setActive(false);
    draw();
    EXPECT_EQ(view.triangleCount(), 0u);
    view.Target = {};
    draw();
    EXPECT_EQ(view.triangleCount(), 0u);
}

}  // namespace
