// Drawing between fixed steps: what the latest step moved is drawn at the blend between where it
// stood when the step began and where the step left it; a jump is drawn where it landed.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/DrawBlend.h"

using namespace engine;

namespace {

// Moves its object along x by `stride` every step.
struct Stepper : Component {
    float stride = 2.0f;
    void onUpdate() override { transform().translate({stride, 0, 0}); }
};

struct Blending : render_test::RenderFixture {
    Blending() {
        cam = &camera({0, 40, 0}, {90, 0, 0});  // straight down
        mesh(PrimitiveMesh::Plane, {0, 0, 0}, {60, 1, 60}, {0.3f, 0.7f, 0.3f, 1});
        box = &mesh(PrimitiveMesh::Box, {0, 0.5f, 0}, glm::vec3(1.6f), {0.9f, 0.1f, 0.1f, 1});
        stepper = &box->addComponent<Stepper>();
        t.engine.setService(blend);
    }
    // One step (the box moves from x to x + stride), then the frame drawn at the given blend.
    Image stepAndDraw(float at) {
        blend->value = at;
        t.engine.step(t.engine.time().fixedDeltaTime());
        t.engine.draw();
        return Image::readFramebuffer(Screen::width(), Screen::height());
    }
    bool redAt(const Image& img, float x) const {
        glm::vec3 p = cam->worldToScreen({x, 1.0f, 0});
        glm::vec4 c = img.average(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, 3, 3);
        return c.r > 0.5f && c.g < 0.3f;
    }
    std::shared_ptr<DrawBlend> blend = std::make_shared<DrawBlend>();
    Camera* cam = nullptr;
    GameObject* box = nullptr;
    Stepper* stepper = nullptr;
};

TEST_F(Blending, WhatTheStepMovedIsDrawnBetweenItsStartAndItsEnd) {
    stepAndDraw(1.0f);  // the box stands at x 2, and has been seen
    struct Case {
        float blend;
        float drawnAt;  // where the box's centre is drawn, the step taking it from 2 to 4 (4 to 6...)
    };
    float start = 2.0f;
    for (const Case& k : {Case{0.0f, 0.0f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}}) {
        Image img = stepAndDraw(k.blend);
        const float drawn = start + k.drawnAt;
        EXPECT_TRUE(redAt(img, drawn)) << "blend " << k.blend;
        // Clear of the box's other candidate places (it is 1.6 wide, they lie 1 apart or more).
        for (float other : {start, start + 1.0f, start + 2.0f}) {
            if (std::abs(other - drawn) > 0.9f) {
                EXPECT_FALSE(redAt(img, other)) << "blend " << k.blend << " at " << other;
            }
        }
        start += 2.0f;
    }
}

TEST_F(Blending, AJumpIsDrawnWhereItLandsAndTicksWithoutTheServiceDrawTheStepsEnd) {
    stepAndDraw(1.0f);
    stepper->stride = 9.0f;  // a respawn, not a move
    Image img = stepAndDraw(0.5f);
    EXPECT_TRUE(redAt(img, 11.0f));
    EXPECT_FALSE(redAt(img, 6.5f));

    t.engine.setService<DrawBlend>(nullptr);
    stepper->stride = -4.0f;
    t.frames(1);
    Image ticked = Image::readFramebuffer(Screen::width(), Screen::height());
    EXPECT_TRUE(redAt(ticked, 7.0f));
    EXPECT_FALSE(redAt(ticked, 9.0f));
}

}  // namespace
