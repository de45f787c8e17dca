/*
 * Builds a demo scene from primitives and inline JSON: a grid of city blocks, parked cars, a crowd
 * and one monster that the player steers. Registration only hands the build function to the
 * engine; the objects are made when the scene is loaded. Building first fills the clip library,
 * then creates the scenery and the crowd, and last the monster, which is given references to the
 * camera and the dust made before it. Every random choice draws from the engine's one Random, so
 * adding or reordering draws changes the layout that a given seed produces. After that a single
 * component does the per-frame work: movement, animation parameters, dust and camera.
 */
#include "Showcase.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace engine;

// The monster as content: parts are child objects, each with its own primitive.
const char* kMonster = R"({"name": "Monster", "children": [
  {"name": "LegL", "position": [-0.7, 1.2, 0], "children": [{"name": "Foot", "components": [
      {"type": "MeshRenderer", "Mesh": "Capsule", "Color": "#3f9a3a", "Size": [0.8, 0.7, 0.8], "Offset": [0, -0.7, 0]}]}]},
  {"name": "LegR", "position": [0.7, 1.2, 0], "children": [{"name": "Foot", "components": [
      {"type": "MeshRenderer", "Mesh": "Capsule", "Color": "#3f9a3a", "Size": [0.8, 0.7, 0.8], "Offset": [0, -0.7, 0]}]}]},
  {"name": "Body", "position": [0, 2.3, 0], "components": [
      {"type": "MeshRenderer", "Mesh": "Capsule", "Color": "#5cc24f", "Size": [2.0, 1.3, 2.2]}],
   "children": [
    {"name": "Belly", "position": [0, -0.2, 0.55], "components": [
        {"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#d8f08a", "Size": [1.4, 1.8, 0.9]}]},
    {"name": "Spikes", "position": [0, 0.6, -0.9], "components": [
        {"type": "MeshRenderer", "Mesh": "Cone", "Color": "#f0a53a", "Size": [0.5, 0.7, 0.5], "Rotation": [-30, 0, 0]}]},
    {"name": "Tail", "position": [0, -0.6, -1.2], "components": [
        {"type": "MeshRenderer", "Mesh": "Cone", "Color": "#5cc24f", "Size": [0.8, 1.8, 0.8], "Rotation": [-110, 0, 0]}]},
    {"name": "Head", "position": [0, 1.3, 0.4], "components": [
        {"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#5cc24f", "Size": [1.6, 1.3, 1.6]}],
     "children": [
      {"name": "EyeL", "position": [-0.38, 0.25, 0.62], "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#ffffff", "Size": [0.42, 0.42, 0.42]}],
       "children": [{"name": "Pupil", "position": [0, 0, 0.16], "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#1a1a1a", "Size": [0.2, 0.2, 0.2]}]}]},
      {"name": "EyeR", "position": [0.38, 0.25, 0.62], "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#ffffff", "Size": [0.42, 0.42, 0.42]}],
       "children": [{"name": "Pupil", "position": [0, 0, 0.16], "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#1a1a1a", "Size": [0.2, 0.2, 0.2]}]}]},
      {"name": "HornL", "position": [-0.45, 0.65, 0], "rotation": [0, 0, 20], "components": [{"type": "MeshRenderer", "Mesh": "Cone", "Color": "#fff1c9", "Size": [0.3, 0.6, 0.3]}]},
      {"name": "HornR", "position": [0.45, 0.65, 0], "rotation": [0, 0, -20], "components": [{"type": "MeshRenderer", "Mesh": "Cone", "Color": "#fff1c9", "Size": [0.3, 0.6, 0.3]}]},
      {"name": "Jaw", "position": [0, -0.35, 0.35], "components": [
          {"type": "MeshRenderer", "Mesh": "Box", "Color": "#4caa40", "Size": [1.1, 0.3, 0.9], "Offset": [0, 0, 0.25]}]}]}]}],
  "components": [{"type": "Animator",
    "Parameters": [{"Name": "IsRun", "Type": "Bool"}, {"Name": "Bite", "Type": "Trigger"}],
    "States": [
      {"Name": "Idle", "Length": 1.6, "Tracks": [
          {"Path": "Body", "Position": {"Y": [[0, 2.3], [0.8, 2.42], [1.6, 2.3]]}},
          {"Path": "Body/Head", "Rotation": {"X": [[0, 0], [0.8, -6], [1.6, 0]]}}]},
      {"Name": "Run", "Length": 0.5, "Tracks": [
          {"Path": "LegL", "Rotation": {"X": [[0, -35], [0.25, 35], [0.5, -35]]}},
          {"Path": "LegR", "Rotation": {"X": [[0, 35], [0.25, -35], [0.5, 35]]}},
          {"Path": "Body", "Position": {"Y": [[0, 2.3], [0.125, 2.55], [0.25, 2.3], [0.375, 2.55], [0.5, 2.3]]},
                           "Rotation": {"Z": [[0, -4], [0.25, 4], [0.5, -4]], "X": [[0, 8], [0.5, 8]]}}]},
      {"Name": "Bite", "Loop": false, "Length": 0.35, "Tracks": [
          {"Path": "Body/Head/Jaw", "Rotation": {"X": [[0, 0], [0.12, 45], [0.35, 0]]}},
          {"Path": "Body/Head", "Rotation": {"X": [[0, 0], [0.12, -15], [0.35, 0]]}}]}],
    "Transitions": [
      {"From": "Idle", "To": "Run", "When": ["IsRun"], "Duration": 0.12},
      {"From": "Run", "To": "Idle", "When": ["!IsRun"], "Duration": 0.2},
      {"From": "Any", "To": "Bite", "When": ["Bite"], "Duration": 0.05},
      {"From": "Bite", "To": "Idle", "ExitTime": 1, "Duration": 0.1}]}]})";

// Other code depends on these names and their order. The clips' tracks and the shirt colouring
// both look for "Body", the clip names must match those build adds to the library, and CitizenRun
// is clip 1 of the list.
const char* kCitizen = R"({"name": "Citizen", "children": [
  {"name": "Body", "position": [0, 0.55, 0], "components": [{"type": "MeshRenderer", "Mesh": "Capsule", "Color": "#3b7dd8", "Size": [0.45, 0.3, 0.45]}],
   "children": [{"name": "Head", "position": [0, 0.45, 0], "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Color": "#f2c9a0", "Size": [0.36, 0.36, 0.36]}]}]}],
  "components": [{"type": "CrowdAnimator", "Clips": ["Showcase/CitizenIdle", "Showcase/CitizenRun"]}]})";

// Makes a clip from a JSON array of tracks, in the same form as the "Tracks" of the monster's
// states. The length is passed separately and should equal the time of the last key, as in 1.2 for
// keys at 0, 0.6 and 1.2.
std::shared_ptr<const AnimationClip> clip(const char* name, float length, const char* track) {
    AnimationClipData d;
    d.length = length;
    FieldCodec<std::vector<AnimationTrack>>::read(Json::parse(track), d.tracks,
                                                  ReadContext{name, "", nullptr});
    return std::make_shared<const AnimationClip>(name, d);
}

// Seen from here the monster lies atan(58 / 36), about 58 degrees, below the horizontal. That is
// close to the camera's fixed tilt of 57, so changing this offset means changing the tilt in
// addCamera too.
const glm::vec3 kCameraOffset(0, 58, -36);

// Steers the monster with the joystick, bites with Space (or the pad's A), keeps the camera on it.
class ShowcaseMonster : public Component {
public:
    // Both references are set by build after the component is added, and onUpdate tests them on
    // each use, so the monster also works without a camera or dust.
    Ref<Transform> camera;
    Ref<ParticleSystem> dust;
    float speed = 9.0f;

    // The order matters at the end: the camera goes last, so it follows the position reached in
    // this frame and not the one before.
    void onUpdate() override {
        Input& in = Input::get();
        float dt = engine().time().deltaTime();
        glm::vec2 d = in.joystick().direction();
        auto* anim = gameObject().getComponent<Animator>();
        // Stick deflections up to 0.1 count as rest, so a slight drift neither moves the monster
        // nor starts the run animation.
        bool moving = glm::length(d) > 0.1f;
        if (moving) {
            // The arguments are x first, so that angle 0 points along +z. A stick pushed right,
            // (1, 0), gives 90 degrees and the step direction (1, 0, 0).
            float angle = std::atan2(d.x, d.y);
            heading_ = angle;
            // The sine and cosine give a unit vector, so the stick's length scales the speed: half
            // deflection moves 4.5 units a second.
            transform().translate(glm::vec3(std::sin(angle), 0, std::cos(angle)) * speed * glm::length(d) *
                                  dt);
        }
        // Runs with the stick at rest too, so that a turn already begun is finished towards the
        // last heading.
        glm::quat want = glm::angleAxis(heading_, glm::vec3(0, 1, 0));
        // Covers a share of the remaining turn in each frame, a sixth at 60 fps. The cap at 1
        // keeps frames longer than 0.1 s from turning past the target.
        transform().setRotation(glm::slerp(transform().rotation(), want, std::min(1.0f, dt * 10.0f)));
        if (anim) anim->setBool("IsRun", moving);
        const Gamepad* pad = in.gamepad();
        if (in.keyDown(Key::Space) || (pad && pad->buttonDown(GamepadButton::A))) {
            // The Animator may enter Bite from any state and leaves it for Idle. If the stick is
            // still held, IsRun then leads on from Idle to Run.
            if (anim) anim->setTrigger("Bite");
            if (auto* p = dust.get()) {
                // The emitter is moved before the restart, so that the burst comes out 2 units in
                // front of the monster and not where the last bite was.
                p->transform().setPosition(transform().position() + transform().forward() * 2.0f);
                p->restart();
            }
        }
        if (Transform* cam = camera.get()) {
            glm::vec3 target = transform().position() + kCameraOffset;
            // Closes a share of the gap in each frame, a fifteenth at 60 fps, and all of it once a
            // frame lasts 0.25 s. Only the position changes; the tilt stays as addCamera set it.
            cam->setPosition(glm::mix(cam->position(), target, std::min(1.0f, dt * 4.0f)));
        }
    }

private:
    // In radians: 2.8 is about 160 degrees, the same as the rotation build gives the monster. If
    // the two differed, the monster would swing round in the first frames without any input.
    float heading_ = 2.8f;  // starts turned towards the camera
};

// The position is the centre of the shape, so callers add half the height to stand something on
// the ground.
GameObject& box(Scene& s, const char* name, glm::vec3 pos, glm::vec3 size, glm::vec4 color,
                PrimitiveMesh m = PrimitiveMesh::Box) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(pos);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = m;
    r.size = size;
    r.color = color;
    return o;
}

// A lot of a city block: now and then a tree, else a house of a random height and colour with
// one of three roofs.
void addLot(Scene& s, Random& rnd, glm::vec3 p) {
    // The number of entries must match the range drawn for the index below, here 6 colours for
    // range(0, 6), whose upper bound has to be exclusive. The same goes for the roofs, the paints
    // and the shirts.
    const glm::vec4 palette[] = {{0.98f, 0.80f, 0.40f, 1}, {0.96f, 0.55f, 0.48f, 1},
                                 {0.55f, 0.76f, 0.97f, 1}, {0.97f, 0.95f, 0.90f, 1},
                                 {0.70f, 0.88f, 0.62f, 1}, {0.86f, 0.70f, 0.95f, 1}};
    const glm::vec4 roofs[] = {{0.85f, 0.33f, 0.27f, 1}, {0.35f, 0.45f, 0.62f, 1}, {0.55f, 0.38f, 0.30f, 1}};
    if (rnd.chance(0.2f)) {  // a tree
        box(s, "Trunk", p + glm::vec3(0, 0.8f, 0), {0.5f, 1.6f, 0.5f}, {0.55f, 0.38f, 0.25f, 1},
            PrimitiveMesh::Cylinder);
        // The cone spans heights 1.3 to 4.3 and so overlaps the top of the trunk, which ends at
        // 1.6, leaving no gap.
        box(s, "Leaves", p + glm::vec3(0, 2.8f, 0), {2.6f, 3.0f, 2.6f}, {0.30f, 0.66f, 0.32f, 1},
            PrimitiveMesh::Cone);
        return;
    }
    float h = rnd.range(3.5f, 11.0f);
    glm::vec4 col = palette[rnd.range(0, 6)];
    // The footprint of 6.5 fits the lot spacing: centres 8.4 apart leave 1.9 between neighbouring
    // houses, and the outer wall at 4.2 + 3.25 = 7.45 stays inside the pavement's half width of
    // 8.5.
    box(s, "Building", p + glm::vec3(0, h / 2, 0), {6.5f, h, 6.5f}, col);
    int roof = rnd.range(0, 3);
    if (roof == 0)
        box(s, "Roof", p + glm::vec3(0, h + 1.0f, 0), {7.0f, 2.0f, 7.0f}, roofs[rnd.range(0, 3)],
            PrimitiveMesh::Wedge);
    else if (roof == 1)
        box(s, "Roof", p + glm::vec3(0, h + 1.2f, 0), {7.0f, 2.4f, 7.0f}, roofs[rnd.range(0, 3)],
            PrimitiveMesh::Pyramid);
    else
        box(s, "Roof", p + glm::vec3(1.2f, h + 0.6f, 1.2f), {2.0f, 1.2f, 2.0f}, {0.9f, 0.9f, 0.9f, 1});
}

// Shared by addCity and parkCars, so that the cars' lanes move with the roads when it changes.
constexpr float kPitch = 24.0f;  // block centres are multiples of it

// The ground, the roads between the blocks and the blocks' pavements and lots.
void addCity(Scene& s, Random& rnd) {
    box(s, "Ground", {0, 0, 40}, {400, 1, 400}, {0.47f, 0.72f, 0.36f, 1}, PrimitiveMesh::Plane);
    const float pitch = kPitch, road = 7.0f;
    // Roads run between the blocks (block centres are multiples of the pitch).
    for (int i = -6; i <= 7; ++i) {
        // Half a pitch puts each road midway between two rows of blocks. For i = 0 it is centred
        // on 12 and covers 8.5 to 15.5, exactly the gap between the pavements around 0 and 24.
        box(s, "Road", {i * pitch + pitch / 2, 0.01f, 40}, {road, 0.02f, 300}, {0.40f, 0.42f, 0.48f, 1});
        // Lies 0.002 higher than the roads of the other direction; with equal heights the two
        // surfaces would flicker where they cross.
        box(s, "Road", {0, 0.012f, i * pitch + pitch / 2}, {300, 0.02f, road}, {0.40f, 0.42f, 0.48f, 1});
    }
    for (int bx = -5; bx < 5; ++bx)
        for (int bz = -3; bz < 7; ++bz) {
            glm::vec3 c(bx * pitch + pitch, 0, bz * pitch + pitch);
            // The loop adds one pitch to the index, so (-1, -1) is the block centred on the
            // origin, where build puts the monster.
            if (bx == -1 && bz == -1) continue;  // a park where the monster starts
            box(s, "Pavement", c + glm::vec3(0, 0.05f, 0), {pitch - road, 0.1f, pitch - road},
                {0.82f, 0.82f, 0.80f, 1});
            // The low bit of q picks the side in x and the high bit the side in z: q = 1 gives
            // (4.2, -4.2) and q = 2 gives (-4.2, 4.2).
            for (int q = 0; q < 4; ++q)
                addLot(s, rnd, c + glm::vec3((q % 2 ? 1 : -1) * 4.2f, 0, (q / 2 ? 1 : -1) * 4.2f));
        }
}

// Parked cars along the roads: a body, a cabin and four wheels.
void parkCars(Scene& s, Random& rnd) {
    const float pitch = kPitch;
    const glm::vec4 paints[] = {{0.95f, 0.30f, 0.28f, 1},
                                {0.25f, 0.55f, 0.95f, 1},
                                {0.98f, 0.85f, 0.30f, 1},
                                {0.96f, 0.96f, 0.96f, 1}};
    for (int i = 0; i < 40; ++i) {
        bool alongZ = rnd.chance(0.5f);
        // Picks a road's centre line and then one side of it. An index of 0 gives 12 and so a lane
        // at 10 or 14, both within the road's 8.5 to 15.5.
        float lane = (rnd.range(-5, 5) * pitch + pitch / 2) + (rnd.chance(0.5f) ? 2.0f : -2.0f);
        float along = rnd.range(-50.0f, 120.0f);
        // For a car along x the lane is a z coordinate. The shift by two pitches moves the cars
        // towards the city's middle in z, and being a whole number of pitches it keeps them on a
        // road.
        glm::vec3 p = alongZ ? glm::vec3(lane, 0, along) : glm::vec3(along, 0, lane + pitch * 2);
        GameObject& car = s.createObject("Car");
        car.transform().setPosition(p);
        car.transform().setEulerAngles({0, alongZ ? 0.0f : 90.0f, 0});
        // Parts are children of the car and placed in its local space with the length along z, so
        // the car's own rotation of 0 or 90 degrees turns them all together.
        auto part = [&](PrimitiveMesh m, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                        glm::vec3 euler = {}) {
            GameObject& o = s.createObject("Part", &car.transform());
            o.transform().setLocalPosition(at);
            o.transform().setLocalEulerAngles(euler);
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = m;
            r.size = size;
            r.color = color;
        };
        glm::vec4 paint = paints[rnd.range(0, 4)];
        part(PrimitiveMesh::Box, {0, 0.55f, 0}, {1.6f, 0.6f, 3.2f}, paint);
        part(PrimitiveMesh::Box, {0, 1.05f, -0.2f}, {1.4f, 0.5f, 1.6f}, {0.75f, 0.88f, 0.98f, 1});
        // Wheels are upright cylinders tipped by 90 degrees about z, so that their axis runs
        // across the car. With a diameter of 0.64 and the centre at 0.32 they just touch height 0.
        for (int w = 0; w < 4; ++w)
            part(PrimitiveMesh::Cylinder, {(w % 2 ? 0.8f : -0.8f), 0.32f, (w / 2 ? 1.0f : -1.0f)},
                 {0.64f, 0.3f, 0.64f}, {0.15f, 0.15f, 0.17f, 1}, {0, 0, 90});
    }
}

void addCitizens(Scene& s, Random& rnd) {
    // Parsed once and instantiated for each citizen, so the JSON is not read 160 times.
    auto citizen = Template::parse("Showcase/Citizen", kCitizen);
    const glm::vec4 shirts[] = {{0.23f, 0.49f, 0.85f, 1},
                                {0.90f, 0.35f, 0.35f, 1},
                                {0.98f, 0.82f, 0.25f, 1},
                                {0.45f, 0.75f, 0.45f, 1}};
    for (int i = 0; i < 160; ++i) {
        GameObject& c = citizen->instantiate(s);
        c.transform().setPosition({rnd.range(-60.0f, 60.0f), 0, rnd.range(-30.0f, 110.0f)});
        c.transform().setEulerAngles({0, rnd.range(0.0f, 360.0f), 0});
        // Replaces the template's blue for this citizen only. Neither find nor getComponent is
        // checked, so kCitizen must keep a "Body" child with a MeshRenderer.
        c.transform().find("Body")->gameObject().getComponent<MeshRenderer>()->color =
            shirts[rnd.range(0, 4)];
        // About half the crowd gets the run clip. They run on the spot, as the clip moves only the
        // body within the citizen.
        if (rnd.chance(0.5f)) c.getComponent<CrowdAnimator>()->play(1);
    }
}

// The camera that follows the monster.
GameObject& addCamera(Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    // The monster starts at the origin, so the camera begins exactly at its follow position and
    // does not glide in.
    cam.transform().setPosition(kCameraOffset);
    cam.transform().setEulerAngles({57, 0, 0});
    cam.addComponent<Camera>().fieldOfView = 50.0f;
    return cam;
}

// The dust of the monster's bite.
ParticleSystem& addDust(Scene& s) {
    GameObject& fx = s.createObject("Dust");
    auto& dust = fx.addComponent<ParticleSystem>();
    // Keeps the system quiet until restart is called, which build does once and each bite does
    // again.
    dust.playOnEnable = false;
    dust.bursts = {{0.0f, 36, 1, 0.1f}};
    dust.duration = 0.3f;
    dust.lifetime = {0.6f, 1.2f};
    dust.speed = {2.0f, 6.0f};
    dust.size = {0.8f, 1.8f};
    dust.shape = EmitterShape::Hemisphere;
    dust.gravity = -0.1f;
    dust.drag = 2.0f;
    dust.billboard = BillboardShape::Disc;
    dust.colors = {{0.93f, 0.86f, 0.70f, 1}, {0.85f, 0.76f, 0.60f, 1}, {1.0f, 0.95f, 0.85f, 1}};
    // Times here and in the size curve are fractions of a particle's life, not seconds. Only the
    // alpha falls, to 0 at the end, so the dust fades out instead of vanishing at once.
    dust.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.8f}}, {1.0f, {1, 1, 1, 0}}};
    dust.sizeOverLife = Curve({{0, 0.6f}, {0.3f, 1.0f}, {1, 1.3f}});
    return dust;
}

void build(Scene& s) {
    Engine& e = s.engine();
    Random& rnd = e.random();
    auto& lib = ClipLibrary::of(e);
    // The clips are in the library before addCitizens creates the objects that name them. The
    // first and last keys are equal, at the body's rest height of 0.55, so the loop shows no jump.
    lib.add("Showcase/CitizenIdle",
            clip("CitizenIdle", 1.2f,
                 R"([{"Path": "Body", "Position": {"Y": [[0, 0.55], [0.6, 0.6], [1.2, 0.55]]}}])"));
    // One cycle is two steps: the body hops by 0.2 twice in 0.36 s and leans to the other side
    // halfway through.
    lib.add(
        "Showcase/CitizenRun",
        clip(
            "CitizenRun", 0.36f,
            R"([{"Path": "Body", "Position": {"Y": [[0, 0.55], [0.09, 0.75], [0.18, 0.55], [0.27, 0.75], [0.36, 0.55]]},
                                             "Rotation": {"Z": [[0, -8], [0.18, 8], [0.36, -8]]}}])"));

    auto& settings = RenderSettings::of(s);
    // The camera hangs about 68 units from the monster, so a much smaller start would put the
    // monster itself deep in the fog.
    settings.fogStart = 60;
    settings.fogEnd = 200;

    GameObject& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({52, -35, 0});
    sun.addComponent<Light>().intensity = 1.0f;

    addCity(s, rnd);
    parkCars(s, rnd);
    addCitizens(s, rnd);
    GameObject& cam = addCamera(s);
    ParticleSystem& dust = addDust(s);
    GameObject& monster = Template::parse("Showcase/Monster", kMonster)->instantiate(s);
    monster.transform().setPosition({0, 0, 0});
    // Has to agree with the component's starting heading, given there in radians.
    monster.transform().setEulerAngles({0, 160, 0});
    auto& ctl = monster.addComponent<ShowcaseMonster>();
    ctl.camera = &cam.transform();
    ctl.dust = &dust;
    dust.transform().setPosition({0, 0.5f, 2});
    // The dust does not play by itself, so this call gives one puff in front of the monster as the
    // scene opens.
    dust.restart();
}

}  // namespace

// Nothing is built yet: main loads the scene by the same name right afterwards, and the two
// strings must match.
void registerShowcase(engine::Engine& engine) {
    engine.registerScene("Showcase", build);
}
