// The renderer on a real GL context (offscreen): batching into few draw calls, culling, that what
// the camera math says is where a mesh appears, transparency, the GL state left for the UI, and
// the OpenGL ES 3.0 path.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/ContentError.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"
#include "engine/render/JoystickOverlay.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Averages a square of side 2r + 1 around a screen point, 3 by 3 pixels by default, so one odd
// pixel or the rounding to whole pixels does not decide a check. It takes the result of
// worldToScreen as it is and ignores its z.
glm::vec4 at(const Image& img, glm::vec3 screen, int r = 1) {
    return img.average(static_cast<int>(screen.x) - r, static_cast<int>(screen.y) - r, 2 * r + 1, 2 * r + 1);
}

}  // namespace

TEST_F(RenderFixture, InstancesOfOnePrimitiveShareADrawCallPerPass) {
    camera({0, 40, -40}, {45, 0, 0});
    sun({50, 30, 0});
    // Rows of 20, 1.5 apart: the integer division i / 20 gives 15 rows, from z 0 to 21. The
    // capsules follow from z 25 to 38.5 and the spheres from z 45 to 51, so the groups do not
    // overlap.
    for (int i = 0; i < 300; ++i)
        mesh(PrimitiveMesh::Box, {(i % 20) - 10.0f, 0.5f, (i / 20) * 1.5f}, glm::vec3(1), {1, 1, 1, 1});
    for (int i = 0; i < 100; ++i)
        mesh(PrimitiveMesh::Capsule, {(i % 10) - 5.0f, 1, 25 + (i / 10) * 1.5f}, glm::vec3(0.5f),
             {1, 0, 0, 1});
    for (int i = 0; i < 50; ++i)
        mesh(PrimitiveMesh::Sphere, {(i % 10) - 5.0f, 1, 45 + (i / 10) * 1.5f}, glm::vec3(1), {0, 0, 1, 1});
    frame();
    const RenderStats& s = renderer.stats();
    EXPECT_EQ(s.instances, 450);
    EXPECT_EQ(s.culled, 0);
    // Three calls for 450 instances, one for each kind of primitive. The count relies on each
    // round shape staying at one level of detail; a group that spans both would need another call.
    EXPECT_EQ(s.shadowDrawCalls, 3);
    EXPECT_EQ(s.drawCalls, 3 + 3)
        << "one per primitive, one per primitive in the shadow pass; no sky in view";

    // Without the shadow pass, the six calls drop to the three of the main view.
    RenderSettings::of(t.scene()).shadowQuality = ShadowQuality::Off;
    frame();
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 0);
    EXPECT_EQ(renderer.stats().drawCalls, 3);
    // Raised to the horizon, the camera sees the sky: one more call.
    Camera::main(t.scene())->transform().setEulerAngles({5, 0, 0});
    frame();
    EXPECT_EQ(renderer.stats().drawCalls, 4);
}

TEST_F(RenderFixture, MeshesOutsideTheViewAreCulled) {
    // An unrotated camera looks along +z, so only the box at z 10 is in view.
    camera({0, 0, 0}, {0, 0, 0});
    mesh(PrimitiveMesh::Box, {0, 0, 10}, glm::vec3(1), {1, 1, 1, 1});
    mesh(PrimitiveMesh::Box, {0, 0, -10}, glm::vec3(1), {1, 1, 1, 1});   // behind
    mesh(PrimitiveMesh::Box, {500, 0, 10}, glm::vec3(1), {1, 1, 1, 1});  // far to the side
    frame();
    EXPECT_EQ(renderer.stats().instances, 1);
    EXPECT_EQ(renderer.stats().culled, 2);
}

TEST_F(RenderFixture, AMeshShowsWhereTheCameraProjectsIt) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 0});
    // Placed off centre in both x and y, so an image mirrored on either axis would miss the
    // sampled point.
    auto& red = mesh(PrimitiveMesh::Box, {3, 1, 12}, glm::vec3(1.5f), {0.2f, 0.2f, 0.2f, 1});
    // The scene has no sun, so the box gets its strong red from emission rather than from
    // lighting.
    red.getComponent<MeshRenderer>()->emission = {1, 0, 0, 1};
    Image img = frame();
    glm::vec4 c = at(img, cam.worldToScreen({3, 1, 12}));
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.5f);
    // Its mirror image across the screen centre is sky.
    glm::vec4 mirror = at(img, cam.worldToScreen({-3, 1, 12}));
    EXPECT_GT(mirror.b, mirror.r);
}

TEST_F(RenderFixture, TransparentMeshesBlendOverWhatIsBehind) {
    Camera& cam = camera({0, 0, 0}, {0, 0, 0});
    // Fog would mix its own colour into both boxes and blur the red and blue checks.
    RenderSettings::of(t.scene()).fog = false;
    mesh(PrimitiveMesh::Box, {0, 0, 20}, glm::vec3(4), {0, 0, 0, 1}).getComponent<MeshRenderer>()->emission =
        {0, 0, 1, 1};
    // The glass is seen wholly against the blue box: its front face reaches 0.5 / 9.5, about 0.05,
    // to each side of the view axis, while the blue one reaches 2 / 18, about 0.11.
    auto& glass = mesh(PrimitiveMesh::Box, {0, 0, 10}, glm::vec3(1), {0, 0, 0, 0.5f});
    glass.getComponent<MeshRenderer>()->emission = {1, 0, 0, 1};
    Image img = frame();
    glm::vec4 c = at(img, cam.worldToScreen({0, 0, 10}));
    EXPECT_GT(c.r, 0.3f);
    EXPECT_GT(c.b, 0.3f) << "the blue box shows through";
    glass.getComponent<MeshRenderer>()->setAlpha(0.0f);
    img = frame();
    EXPECT_LT(at(img, cam.worldToScreen({0, 0, 10})).r, 0.1f) << "fully transparent draws nothing";
}

TEST_F(RenderFixture, LeavesGlTidyForTheUi) {
    camera({0, 5, -10}, {20, 0, 0});
    sun({50, 30, 0});
    // Alpha 0.5 brings blending into the frame, so the checks below also cover the state that
    // transparent drawing leaves behind.
    mesh(PrimitiveMesh::Box, {0, 0, 0}, glm::vec3(1), {1, 1, 1, 0.5f});
    frame();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // Starts at -1 so that a first query that wrote nothing could not pass for 0.
    GLint v = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &v);
    EXPECT_EQ(v, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &v);
    EXPECT_EQ(v, 0);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &v);
    EXPECT_EQ(v, 0);
    // glClear obeys the depth mask, so a mask left off would keep the next depth clear from
    // working.
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    // GL keeps an error until it is read, so this also catches one raised earlier in the frame.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderFixture, WithoutACameraTheScreenIsTheSkyColour) {
    mesh(PrimitiveMesh::Box, {0, 0, 0}, glm::vec3(1), {1, 0, 0, 1});
    Image img = frame();
    // The whole image is averaged, so a red box drawn anywhere of notable size would shift the
    // result. Zero draw calls mean the colour comes from clearing alone.
    glm::vec4 c = img.average(0, 0, img.width(), img.height());
    const glm::vec4 horizon = RenderSettings::of(t.scene()).horizonColor;
    EXPECT_NEAR(c.r, horizon.r, 0.01f);
    EXPECT_NEAR(c.b, horizon.b, 0.01f);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
}

TEST_F(RenderFixture, JoystickOverlayDrawsWhileHeld) {
    auto& overlay = t.engine.addModule(std::make_unique<JoystickOverlay>(window->isGles()));
    Input& in = Input::of(t.engine);
    Image before = frame();
    EXPECT_EQ(overlay.drawCalls(), 0);
    glm::vec2 p(80, 160);
    // The press is only queued here; the next frame takes it in.
    in.queueEvent(synthetic::mouseButton(p, true));
    Image held = frame();
    EXPECT_EQ(overlay.drawCalls(), 2);
    // The 5 by 5 square covers pixels 78 to 82 and 158 to 162, centred on the press at (80, 160).
    EXPECT_GT(held.average(78, 158, 5, 5).r, before.average(78, 158, 5, 5).r + 0.05f) << "the knob shows";
}

// A fixed stick shows in its corner before any press while the game steers, fainter than a held one;
// off play (menus, popups, ads) it is not drawn.
TEST_F(RenderFixture, JoystickOverlayShowsAFixedStickAtRest) {
    auto& overlay = t.engine.addModule(std::make_unique<JoystickOverlay>(window->isGles()));
    Input& in = Input::of(t.engine);
    Image before = frame();
    // Placement alone must not draw the stick; it also needs the steering mark that is set further
    // down.
    in.joystick().setPlacement(JoystickPlacement::FixedLeft);
    frame();
    EXPECT_EQ(overlay.drawCalls(), 0) << "nothing steers: no stick";
    in.joystick().markSteering();
    Image rest = frame();
    EXPECT_EQ(overlay.drawCalls(), 2);
    const glm::ivec2 c = glm::ivec2(in.joystick().center());
    // Subtracting the picture without a stick leaves only what the overlay adds, so the resting
    // and held sticks can be compared whatever the background is.
    const float shown = rest.average(c.x - 2, c.y - 2, 5, 5).r - before.average(c.x - 2, c.y - 2, 5, 5).r;
    EXPECT_GT(shown, 0.05f) << "the knob waits in the corner";
    in.queueEvent(synthetic::mouseButton(glm::vec2(c), true));
    in.joystick().markSteering();
    Image held = frame();
    EXPECT_GT(held.average(c.x - 2, c.y - 2, 5, 5).r - before.average(c.x - 2, c.y - 2, 5, 5).r,
              shown + 0.02f)
        << "brighter when held";
    in.joystick().setPlacement(JoystickPlacement::Floating);
}

TEST(MeshRendererContent, FieldsReadFromATemplate) {
    testing_support::TestEngine t;
    auto tmpl = Template::parse("Props/Tower", R"({"name": "Tower", "components": [
        {"type": "MeshRenderer", "Mesh": "Cylinder", "Color": "#ff8000", "Alpha": 0.5, "Size": [2, 6, 2],
         "Offset": [0, 3, 0], "CastShadows": false, "Emission": "#202020"}]})");
    GameObject& o = tmpl->instantiate(t.scene());
    auto* r = o.getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, PrimitiveMesh::Cylinder);
    // The hex pair 80 is 128, so green is 128 / 255, about 0.502.
    EXPECT_NEAR(r->color.g, 128 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r->opacity(), 0.5f);
    EXPECT_TRUE(r->transparent());
    EXPECT_FALSE(r->castShadows);
    o.transform().setPosition({10, 0, 0});
    // The mesh is one unit tall around its centre, so y 0.5 is its top. The w of 1 lets the
    // translation apply, and x shows that the object's own position is included as well as the
    // offset.
    glm::vec3 top = glm::vec3(r->meshMatrix() * glm::vec4(0, 0.5f, 0, 1));
    EXPECT_NEAR(top.x, 10, 1e-4f);
    EXPECT_NEAR(top.y, 6, 1e-4f) << "offset 3 plus half of size 6";

    // Parsing stays outside the try block: an unknown mesh name is accepted here and must be
    // rejected when the template is instantiated.
    auto bad =
        Template::parse("Props/Bad", R"({"components": [{"type": "MeshRenderer", "Mesh": "Teapot"}]})");
    try {
        bad->instantiate(t.scene());
        FAIL() << "an unknown mesh must be a content error";
    } catch (const ContentError& e) {
        // The message must name both the wrong value and its field, so that the author of the
        // content can find it.
        EXPECT_NE(std::string(e.what()).find("Teapot"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Mesh"), std::string::npos) << e.what();
    }
}

TEST(RendererGles, ShadersBuildAndDrawOnOpenGlEs3) {
    // Declared outside the try block so the window lives through the test. Only a failure to open
    // it skips the test; whatever goes wrong afterwards counts as a failure.
    std::shared_ptr<Window> window;
    try {
        window = render_test::openWindow(64, 64, /*gles*/ true);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << e.what();
    }
    ASSERT_TRUE(window->isGles());
    testing_support::TestEngine t;
    auto& renderer = t.engine.addModule(std::make_unique<Renderer>(window));
    auto& cam = t.scene().createObject("Cam");
    // Pitched down 25 degrees from height 3 and 6 units back, the view axis passes the origin at
    // height 3 - 6 * tan(25°), about 0.2, which is inside the box.
    cam.transform().setPosition({0, 3, -6});
    cam.transform().setEulerAngles({25, 0, 0});
    cam.addComponent<Camera>();
    t.scene().createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});
    t.scene().createObject("Box").addComponent<MeshRenderer>().color = {1, 0, 0, 1};
    t.frames(1);
    EXPECT_EQ(renderer.stats().instances, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Image img = Image::readFramebuffer(Screen::width(), Screen::height());
    // Covers pixels 28 to 35 on both axes, the centre of the 64 by 64 picture.
    glm::vec4 c = img.average(28, 28, 8, 8);
    EXPECT_GT(c.r, c.b) << "the red box is in the middle";
    Screen::set(540, 960);
}

TEST_F(RenderFixture, SmallRoundShapesUseTheCoarseMesh) {
    camera({0, 0, 0}, {0, 0, 0});
    // Shadows off, so the counts hold the main view only.
    RenderSettings::of(t.scene()).shadowQuality = ShadowQuality::Off;
    auto& near = mesh(PrimitiveMesh::Sphere, {0, 0, 4}, glm::vec3(2), {1, 1, 1, 1});
    frame();
    const long fine = renderer.stats().triangles;
    // From distance 4 to 300 the sphere appears 75 times smaller, which is enough to switch it to
    // the coarse mesh.
    near.transform().setPosition({0, 0, 300});
    frame();
    const long coarse = renderer.stats().triangles;
    EXPECT_LT(coarse * 2, fine) << "far away it is drawn with fewer triangles";
    mesh(PrimitiveMesh::Sphere, {0, 0, 4}, glm::vec3(2), {1, 1, 1, 1});
    frame();
    EXPECT_EQ(renderer.stats().drawCalls, 1 + 2) << "sky, then one draw per level of detail";
    // Each earlier frame also drew the sky, while this one draws it once, so the sum can hold only
    // if the sky's triangles are not counted.
    EXPECT_EQ(renderer.stats().triangles, fine + coarse);
}

TEST_F(RenderFixture, NightPresetDarkensSkyAndGround) {
    Camera& cam = camera({0, 5, 0}, {10, 0, 0});
    sun({50, 30, 0});
    mesh(PrimitiveMesh::Plane, {0, 0, 0}, {200, 1, 200}, {0.5f, 0.75f, 0.4f, 1});
    glm::vec3 groundPoint(0, 0, 20);
    Image day = frame();
    // Changes the scene's settings in place, so the day picture has to be taken first.
    RenderSettings::of(t.scene()).night();
    Image night = frame();
    // Weighs the channels by how bright they look to the eye. The weights add up to 1, so white
    // gives 1.
    auto lum = [](glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // The ten top rows show sky, which must darken by at least 0.3. The ground is already darker
    // by day and needs only a drop of 0.05.
    EXPECT_LT(lum(night.average(0, 0, night.width(), 10)), lum(day.average(0, 0, day.width(), 10)) - 0.3f);
    EXPECT_LT(lum(at(night, cam.worldToScreen(groundPoint))),
              lum(at(day, cam.worldToScreen(groundPoint))) - 0.05f);
}
