// Drawing one frame of a city (the BM_RenderCity cases): 500 instanced boxes (buildings) and 300 animated
// capsules (citizens, each a capsule body and a sphere head posed by the crowd animator, or by a full state
// machine animator in the _Animator case), with the sun's shadow map on or off. Game logic does not
// run: each iteration is the animation update, the renderer's frame and glFinish (the GPU's time
// counts). Reports frames per second and draw calls. BM_Animate300 cases time the animation update
// alone, crowd sharing against one state machine per citizen.
//
// Needs a GL context: SDL_VIDEODRIVER=offscreen (EGL, Mesa llvmpipe) or a display (xvfb-run).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

std::shared_ptr<Window> sharedWindow() {
    static std::shared_ptr<Window> w = [] {
        Log::setQuiet(true);
        WindowConfig c;  // the phone-portrait window
        c.hidden = true;
        c.allowOffscreen = true;
        c.vsync = false;
        if (const char* msaa = std::getenv("CHOMP_MSAA")) c.msaaSamples = std::atoi(msaa);
        try {
            return std::make_shared<Window>(c);
        } catch (const std::exception&) {
            return std::shared_ptr<Window>();
        }
    }();
    return w;
}

std::shared_ptr<const AnimationClip> runClip() {
    AnimationClipData d;
    d.length = 0.4f;
    AnimationTrack body;
    body.path = "Body";
    body.position.y = Curve({{0, 0.55f}, {0.1f, 0.75f}, {0.2f, 0.55f}, {0.3f, 0.75f}, {0.4f, 0.55f}});
    body.rotation.z = Curve({{0, -8}, {0.2f, 8}, {0.4f, -8}});
    d.tracks = {body};
    return std::make_shared<const AnimationClip>("Run", d);
}

struct City {
    City(bool stateMachines, bool draw) : engine({CHOMP_CONTENT_DIR, "/tmp", 1, !draw}) {
        if (draw) renderer = &engine.addModule(std::make_unique<Renderer>(sharedWindow()));
        ClipLibrary::of(engine).add("Bench/Run", runClip());
        Scene& s = engine.scene();
        auto mesh = [&](Transform* parent, PrimitiveMesh m, glm::vec3 pos, glm::vec3 size,
                        glm::vec4 color) -> GameObject& {
            GameObject& o = s.createObject("Mesh", parent);
            o.transform().setLocalPosition(pos);
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = m;
            r.size = size;
            r.color = color;
            return o;
        };
        mesh(nullptr, PrimitiveMesh::Plane, {0, 0, 0}, {400, 1, 400}, {0.47f, 0.72f, 0.36f, 1});
        Random rnd(7);
        // 500 buildings on a 16 x 32 grid of lots (portrait, like the screen).
        for (int i = 0; i < 500; ++i) {
            float h = rnd.range(4.0f, 18.0f);
            glm::vec3 p((i % 16 - 7.5f) * 8.0f, h / 2, (i / 16) * 8.0f);
            mesh(nullptr, PrimitiveMesh::Box, p, {5, h, 5},
                 {rnd.range(0.5f, 1.0f), rnd.range(0.5f, 0.9f), rnd.range(0.4f, 1.0f), 1});
        }
        // 300 citizens in the streets.
        for (int i = 0; i < 300; ++i) {
            GameObject& c = s.createObject("Citizen");
            c.setActive(false);
            c.transform().setPosition({(i % 15 - 7.0f) * 8.0f, 0, (i / 15) * 12.0f + rnd.range(-3.0f, 3.0f)});
            GameObject& body = mesh(&c.transform(), PrimitiveMesh::Capsule, {0, 0.55f, 0},
                                    {0.45f, 0.3f, 0.45f}, {0.2f, 0.5f, 0.9f, 1});
            body.setName("Body");
            mesh(&body.transform(), PrimitiveMesh::Sphere, {0, 0.45f, 0}, glm::vec3(0.36f),
                 {0.95f, 0.8f, 0.6f, 1});
            if (stateMachines) {
                auto& a = c.addComponent<Animator>();
                AnimatorState run;
                run.name = "Run";
                run.clip = "Bench/Run";
                a.inlineController.states = {run};
            } else {
                c.addComponent<CrowdAnimator>().clips = {"Bench/Run"};
            }
            c.setActive(true);
        }
        GameObject& sun = s.createObject("Directional Light");
        sun.transform().setEulerAngles({52, -35, 0});
        sun.addComponent<Light>();
        GameObject& cam = s.createObject("Main Camera");
        // Straight down from high enough to see the whole city: every mesh is drawn, and shadowed.
        cam.transform().setPosition({0, 240, 124});
        cam.transform().setEulerAngles({90, 0, 0});
        cam.addComponent<Camera>().fieldOfView = 60.0f;
        RenderSettings::of(s).shadowDistance = 400.0f;
        engine.tick(1.0f / 60.0f);  // bind animators, warm the buffers
    }
    Engine engine;
    Renderer* renderer = nullptr;
};

void drawCity(benchmark::State& state, bool shadows, bool stateMachines) {
    if (!sharedWindow()) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
        return;
    }
    City city(stateMachines, true);
    RenderSettings::of(city.engine.scene()).shadowQuality =
        shadows ? ShadowQuality::High : ShadowQuality::Off;
    AnimationSystem& anim = AnimationSystem::of(city.engine.scene());
    for (auto _ : state) {
        anim.update(1.0f / 60.0f, 1.0f / 60.0f);
        city.renderer->render(city.engine.scene());
        glFinish();
    }
    const RenderStats& s = city.renderer->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["shadow_casters"] = s.shadowCasters;
    state.counters["clip_evals"] = stateMachines ? 300 : anim.crowdEvaluations();
    state.SetLabel(std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " " +
                   sharedWindow()->glDescription());
}

// The animation update alone (no GL): 300 citizens by the crowd animator or by state machines.
void animateCity(benchmark::State& state, bool stateMachines) {
    City city(stateMachines, false);
    AnimationSystem& anim = AnimationSystem::of(city.engine.scene());
    for (auto _ : state) anim.update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["clip_evals"] = stateMachines ? 300 : anim.crowdEvaluations();
}

void BM_RenderCity_Shadows(benchmark::State& s) {
    drawCity(s, true, false);
}
void BM_RenderCity_NoShadows(benchmark::State& s) {
    drawCity(s, false, false);
}
void BM_RenderCity_Shadows_Animator(benchmark::State& s) {
    drawCity(s, true, true);
}

}  // namespace

void BM_Animate300_Crowd(benchmark::State& s) {
    animateCity(s, false);
}
void BM_Animate300_Animator(benchmark::State& s) {
    animateCity(s, true);
}

BENCHMARK(BM_Animate300_Crowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animate300_Animator)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderCity_Shadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCity_NoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderCity_Shadows_Animator)->Unit(benchmark::kMillisecond)->UseRealTime();
