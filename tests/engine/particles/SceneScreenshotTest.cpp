// A small toy-city scene drawn offscreen and checked as a PNG: sky at the top, ground at the
// bottom, a box brighter on its sunny side, a shadow darker than the ground beside it, and a
// particle burst that shows. (It lives with the particles suite because that suite links the
// whole drawing stack.) Set CHOMP_SCREENSHOT_DIR to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

float luminance(glm::vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

struct Scene3D : ::testing::Test {
    Scene3D() {
        WindowConfig c;
        c.width = 270;
        c.height = 480;
        c.hidden = true;
        c.allowOffscreen = true;
        c.vsync = false;
        window = std::make_shared<Window>(c);
        renderer = &t.engine.addModule(std::make_unique<Renderer>(window));
    }
    ~Scene3D() override { Screen::set(540, 960); }

    GameObject& mesh(PrimitiveMesh m, glm::vec3 pos, glm::vec3 size, glm::vec4 color) {
        auto& o = t.scene().createObject(primitiveName(m));
        o.transform().setPosition(pos);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = m;
        r.size = size;
        r.color = color;
        return o;
    }
    glm::vec4 at(const Image& img, glm::vec3 p, int r = 2) const {
        glm::vec3 s = camera->worldToScreen(p);
        return img.average(static_cast<int>(s.x) - r, static_cast<int>(s.y) - r, 2 * r + 1, 2 * r + 1);
    }

    std::shared_ptr<Window> window;
    testing_support::TestEngine t;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(Scene3D, ToyCityShotHasSkyGroundLightShadowAndParticles) {
    const glm::vec4 grass{0.47f, 0.78f, 0.36f, 1.0f};
    mesh(PrimitiveMesh::Plane, {0, 0, 0}, {400, 1, 400}, grass);
    mesh(PrimitiveMesh::Box, {0, 0.02f, 20}, {8, 0.04f, 400}, {0.42f, 0.45f, 0.52f, 1});  // a road
    const glm::vec3 tower{7, 4, 14};
    mesh(PrimitiveMesh::Box, tower, {4, 8, 4}, {0.96f, 0.78f, 0.36f, 1});
    mesh(PrimitiveMesh::Wedge, tower + glm::vec3(0, 5, 0), {4.4f, 2, 4.4f}, {0.86f, 0.34f, 0.28f, 1});
    mesh(PrimitiveMesh::Box, {-8, 2.5f, 24}, {5, 5, 5}, {0.56f, 0.74f, 0.96f, 1});
    mesh(PrimitiveMesh::Box, {-7, 1.5f, 10}, {3, 3, 3}, {0.95f, 0.55f, 0.5f, 1});
    mesh(PrimitiveMesh::Capsule, {-1.5f, 1.5f, 6}, {1.5f, 1.5f, 1.5f}, {0.45f, 0.8f, 0.3f, 1});
    mesh(PrimitiveMesh::Sphere, {-1.5f, 3.2f, 6}, {1.2f, 1.2f, 1.2f}, {0.45f, 0.8f, 0.3f, 1});

    // The sun from the back left: it lights the boxes' -x faces and throws shadows to +x and -z.
    auto& sunObj = t.scene().createObject("Directional Light");
    sunObj.transform().setEulerAngles({50, 120, 0});
    Light& sun = sunObj.addComponent<Light>();
    sun.intensity = 1.1f;
    auto& camObj = t.scene().createObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 16, -14});
    camObj.transform().setEulerAngles({38, 0, 0});
    camera = &camObj.addComponent<Camera>();
    camera->fieldOfView = 70.0f;

    // A dust burst in front of the capsule.
    auto& fx = t.scene().createObject("Burst");
    fx.transform().setPosition({3, 1.5f, 4});
    auto& burst = fx.addComponent<ParticleSystem>();
    burst.bursts = {{0.0f, 40, 1, 0.1f}};
    burst.speed = {0.3f, 1.0f};
    burst.lifetime = {2, 2};
    burst.size = {1.2f, 1.8f};
    burst.radius = 0.6f;
    burst.billboard = BillboardShape::Disc;
    burst.colors = {{1.0f, 0.55f, 0.1f, 1.0f}};

    t.frames(3);
    ASSERT_GT(renderer->stats().billboards, 30);
    Image shot = Image::readFramebuffer(Screen::width(), Screen::height());
    testing_support::TempDir dir;
    std::string path = dir.str() + "/city.png";
    ASSERT_TRUE(shot.writePng(path));
    if (const char* keep = std::getenv("CHOMP_SCREENSHOT_DIR"))
        shot.writePng(std::string(keep) + "/city.png");
    auto png = Image::loadPng(path);
    ASSERT_TRUE(png.has_value());
    const Image& img = *png;
    ASSERT_EQ(img.width(), Screen::width());

    // Not blank: the picture has contrast.
    float lo = 1, hi = 0;
    for (int y = 0; y < img.height(); y += 8)
        for (int x = 0; x < img.width(); x += 8) {
            float l = luminance(glm::vec4(img.pixel(x, y)) / 255.0f);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    EXPECT_GT(hi - lo, 0.3f);

    // Sky at the top: light and blue.
    glm::vec4 top = img.average(0, 0, img.width(), 6);
    const RenderSettings& env = RenderSettings::of(t.scene());
    EXPECT_GT(top.b, top.r + 0.1f);
    EXPECT_LT(glm::distance(glm::vec3(top), glm::vec3(env.horizonColor)), 0.2f);
    // Grass at the bottom: green.
    glm::vec4 bottom = img.average(0, img.height() - 8, 40, 8);
    EXPECT_GT(bottom.g, bottom.r + 0.15f);
    EXPECT_GT(bottom.g, bottom.b + 0.15f);

    // The tower's sunny -x face against its shaded -z face.
    glm::vec4 sunny = at(img, tower + glm::vec3(-2.0f, 0.5f, 0));
    glm::vec4 shaded = at(img, tower + glm::vec3(0, 0.5f, -2.0f));
    EXPECT_GT(luminance(sunny), luminance(shaded) + 0.12f) << "lit side brighter";

    // The tower's shadow on the grass, against grass in the sun nearby.
    glm::vec3 L = sun.direction();
    glm::vec3 mid = tower;  // high enough that its shadow falls clear of the tower's foot
    glm::vec3 onGround = mid + L * (-mid.y / L.y);
    glm::vec4 shadow = at(img, onGround);
    glm::vec4 litGrass = at(img, onGround + glm::vec3(-3, 0, -8));
    EXPECT_LT(luminance(shadow), luminance(litGrass) - 0.1f) << "shadow darker than the ground around it";
    EXPECT_GT(shadow.g, shadow.r) << "the shadow is still grass";

    // The burst shows orange over the road and grass.
    glm::vec4 fire = at(img, {3, 1.5f, 4}, 1);
    EXPECT_GT(fire.r, fire.g);
    EXPECT_GT(fire.r, fire.b + 0.3f);
}
