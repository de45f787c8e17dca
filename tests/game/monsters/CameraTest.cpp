#include <gtest/gtest.h>

#include "MonsterFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "monsters/CameraController.h"
#include "monsters/CameraOcclusionFade.h"
#include "monsters/TopDownCamera.h"

namespace {

using CameraTest = MonsterFixture;

TEST_F(CameraTest, FollowsThePlayerAndPullsBackWithEveryLevel) {
    engine::GameObject& rigObject = scene().createObject("TopDownCamera");
    rigObject.transform().setPosition(glm::vec3(0.0f, 20.0f, -12.0f));
    TopDownCamera& rig = rigObject.addComponent<TopDownCamera>();
    // With no look-ahead the offset is simply rig minus target, which the test can compute.
    rig.SeeForward = 0.0f;
    engine::GameObject& cam = scene().createObject("PlayerCamera", &rigObject.transform());
    // The distance for level 1. It grows by 0.8 with each level: -4 at level 5 and -8 at level 10.
    cam.transform().setLocalPosition(glm::vec3(0.0f, 0.0f, -0.8f));
    rigObject.setActive(false);  // the scene may hold the rig inactive until the match starts

    engine::GameObject& driver = scene().createObject("CameraController");
    CameraController& controller = driver.addComponent<CameraController>();
    controller.TopDownCamera = &rig;
    controller.PlayerCamera = &cam.transform();

    DinoProfile& p = profile(0);
    p.transform().setPosition(glm::vec3(7.0f, 0.0f, 3.0f));
    // SetTarget wakes the inactive rig and moves it to the target's x only. Its y and z stay,
    // since they give the camera its height and angle.
    controller.SetTarget(p.transform());
    EXPECT_TRUE(rigObject.activeSelf());
    EXPECT_FLOAT_EQ(rigObject.transform().position().x, 7.0f);  // lined up on x, y and z kept
    EXPECT_FLOAT_EQ(rigObject.transform().position().z, -12.0f);

    test.frames(2);
    // The offset was measured again after lining up, so the rig holds its place.
    EXPECT_NEAR(rig.Offset().x, 0.0f, 1e-4f);
    // The rig's z of -12 less the target's 3. The x offset is 7 - 7 = 0; an offset kept from
    // before the lining up would be -7.
    EXPECT_NEAR(rig.Offset().z, -15.0f, 1e-4f);

    p.NextLevel(4);  // level 5
    // The pull back is gradual: at 0.25 s the camera must be on its way, and at 0.55 s it must
    // have arrived.
    test.seconds(0.25f);
    const float halfway = cam.transform().localPosition().z;
    EXPECT_LT(halfway, -0.8f);
    EXPECT_GT(halfway, -4.0f);
    test.seconds(0.3f);
    EXPECT_NEAR(cam.transform().localPosition().z, -4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CameraController::CameraDistanceForLevel(10), -8.0f);

    // The rig eases after its target.
    p.transform().setPosition(glm::vec3(17.0f, 0.0f, 3.0f));
    // The rig never snaps to its target, so the check allows time and a small tolerance instead of
    // an exact match.
    test.seconds(2.0f);
    EXPECT_NEAR(rigObject.transform().position().x, 17.0f, 0.01f);
}

// A tower between the camera and the monster fades; a house beside the line of sight does not; the
// tower comes back once the monster has walked out from behind it.
TEST_F(CameraTest, ABuildingBetweenTheCameraAndTheMonsterFadesAndComesBack) {
    scene().system<engine::PhysicsWorld>();  // the layer names
    engine::GameObject& rigObject = scene().createObject("TopDownCamera");
    rigObject.transform().setPosition(glm::vec3(0.0f, 20.0f, -20.0f));
    TopDownCamera& rig = rigObject.addComponent<TopDownCamera>();
    engine::GameObject& cam = scene().createObject("PlayerCamera", &rigObject.transform());
    CameraOcclusionFade& fade = cam.addComponent<CameraOcclusionFade>();
    fade.Mask = engine::LayerMask::named({"Building"});
    fade.FadeHeadless = true;
    engine::GameObject& driver = scene().createObject("CameraController");
    CameraController& controller = driver.addComponent<CameraController>();
    controller.TopDownCamera = &rig;
    controller.PlayerCamera = &cam.transform();
    DinoProfile& p = profile(0);
    rig.Target = &p.transform();

    auto building = [&](const char* name, glm::vec3 at) -> engine::GameObject& {
        engine::GameObject& b = scene().createObject(name);
        b.setLayer(engine::Layers::index("Building"));
        b.transform().setPosition(at);
        b.addComponent<engine::BoxCollider>().setSize(glm::vec3(8.0f, 24.0f, 4.0f));
        scene().createObject("Look", &b.transform()).addComponent<engine::MeshRenderer>();
        return b;
    };
    engine::GameObject& tower = building("Tower", glm::vec3(0.0f, 12.0f, -8.0f));
    engine::GameObject& house = building("House", glm::vec3(30.0f, 12.0f, -8.0f));
    auto alpha = [](engine::GameObject& b) {
        return b.getComponentsInChildren<engine::MeshRenderer>()[0]->alpha;
    };

    test.seconds(1.0f);
    EXPECT_TRUE(fade.IsFaded(tower));
    EXPECT_FLOAT_EQ(alpha(tower), fade.FadeAlpha);
    EXPECT_FALSE(fade.IsFaded(house));
    EXPECT_FLOAT_EQ(alpha(house), 1.0f);

    p.transform().setPosition(glm::vec3(-40.0f, 0.0f, 0.0f));
    test.seconds(1.0f);
    EXPECT_FALSE(fade.IsFaded(tower));
    EXPECT_FLOAT_EQ(alpha(tower), 1.0f);

    // Headless, nothing is drawn: unless asked, the fade leaves the tower alone.
    fade.FadeHeadless = false;
    p.transform().setPosition(glm::vec3(0.0f));
    test.seconds(1.0f);
    EXPECT_FALSE(fade.IsFaded(tower));
    EXPECT_FLOAT_EQ(alpha(tower), 1.0f);
}

}  // namespace
