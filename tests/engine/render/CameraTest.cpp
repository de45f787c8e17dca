// Camera math the UI's world-space canvases rely on: projection to pixels and back, +x to the
// right of the screen, and which camera is the main one.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The default tag makes the camera a candidate for Camera::main ahead of untagged ones; tests that
// need an ordinary camera pass another tag.
Camera& makeCamera(Scene& s, glm::vec3 pos, glm::vec3 euler, const char* tag = "MainCamera") {
    auto& o = s.createObject("Cam");
    o.setTag(tag);
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
}

}  // namespace

TEST(Camera, ProjectsAheadToTheCentreRightToTheRightUpToTheTop) {
    testing_support::TestEngine t;
    Screen::set(540, 960);
    Camera& cam = makeCamera(t.scene(), {0, 0, 0}, {0, 0, 0});
    glm::vec3 centre = cam.worldToScreen({0, 0, 10});
    // The centre of 540 x 960 is (270, 480); z holds the distance ahead in world units, not a
    // normalised depth.
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(cam.worldToScreen({1, 0, 10}).x, 270) << "+x is screen right";
    EXPECT_LT(cam.worldToScreen({0, 1, 10}).y, 480) << "+y is up, screen y grows down";
    EXPECT_LT(cam.worldToScreen({0, 0, -5}).z, 0) << "behind the camera";
    EXPECT_TRUE(cam.isVisible({0, 0, 10}));
    EXPECT_FALSE(cam.isVisible({0, 0, -10}));
}

TEST(Camera, ScreenToWorldInvertsWorldToScreen) {
    testing_support::TestEngine t;
    Screen::set(1080, 1920);
    Camera& cam = makeCamera(t.scene(), {3, 25, -20}, {50, 20, 0});
    cam.fieldOfView = 40;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(5, 2, 8), glm::vec3(-7, 0.5f, 3)}) {
        glm::vec3 s = cam.worldToScreen(p);
        // The z from worldToScreen is the depth that screenToWorld needs to pick one point on the
        // pixel's ray.
        glm::vec3 back = cam.screenToWorld(glm::vec2(s), s.z);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        glm::vec3 ground;
        // A second way back, without the depth: the same ray cut with the horizontal plane at the
        // point's own height must meet the point itself.
        ASSERT_TRUE(cam.screenToGround(glm::vec2(s), p.y, ground));
        EXPECT_NEAR(glm::distance(ground, p), 0.0f, 1e-3f);
    }
    glm::vec3 unused;
    // A negative pitch looks up. From height 5 the ray through the screen centre climbs away from
    // the plane at 0, so there is no hit ahead.
    Camera& up = makeCamera(t.scene(), {0, 5, 0}, {-60, 0, 0}, "Untagged");
    EXPECT_FALSE(up.screenToGround({540, 960}, 0.0f, unused)) << "looking at the sky";
    Screen::set(540, 960);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirst) {
    testing_support::TestEngine t;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = makeCamera(t.scene(), {}, {}, "Untagged");
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = makeCamera(t.scene(), {}, {});
    EXPECT_EQ(Camera::main(), &tagged);
    // Deactivating the object and disabling the component, as done next, both take a camera out of
    // the choice, even when it carries the tag.
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
