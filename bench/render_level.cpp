// A drawn frame of a campaign match in play (levels 1 and 70) at the phone-portrait window size:
// the simulation step, the renderer on the tier it picks for this machine (second argument 0) or
// on the high tier (1), and glFinish (the GPU's time counts). Reports frames per second, draw calls
// and the tier. BM_DrawLevel times the drawing alone, of a match standing still.
//
// Needs a GL context: SDL_VIDEODRIVER=offscreen (EGL, Mesa llvmpipe) or a display (xvfb-run).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "BenchMatch.h"
#include "engine/core/Screen.h"

namespace {

std::shared_ptr<engine::Window> sharedWindow() {
    static std::shared_ptr<engine::Window> w = [] {
        engine::Log::setQuiet(true);
        engine::WindowConfig c;
        c.hidden = true;
        c.allowOffscreen = true;
        c.vsync = false;
        c.msaaSamples = 0;  // as the game opens it: the renderer multisamples its own view
        try {
            return std::make_shared<engine::Window>(c);
        } catch (const std::exception&) {
            return std::shared_ptr<engine::Window>();
        }
    }();
    return w;
}

// Runs the level of range(0) on the tier of range(1) (0: the one picked, 1: High) into play, then
// times `frame` once an iteration, glFinish included. False (the case skipped) without a GL context.
template <class Frame>
bool timeLevel(benchmark::State& state, Frame frame) {
    if (!sharedWindow()) {
        state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
        return false;
    }
    BenchMatch m(static_cast<int>(state.range(0)), 0, sharedWindow());
    engine::Renderer& r = *engine::Renderer::find();
    if (state.range(1) == 1) r.setQuality(engine::RenderQuality::forTier(engine::QualityTier::High));
    m.tick(240);  // past the mission popup's slow motion: the match in play
    for (auto _ : state) {
        frame(m);
        glFinish();
    }
    state.counters["draw_calls"] = r.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles + r.stats().shadowTriangles);
    state.SetLabel(std::string(engine::RenderQuality::name(r.quality().tier)) + " tier, " +
                   std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) +
                   " " + sharedWindow()->glDescription());
    return true;
}

void BM_RenderLevel(benchmark::State& state) {
    if (!timeLevel(state, [](BenchMatch& m) { m.tick(1); })) return;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The drawing alone: the match stands still and the same frame is drawn again (3D, UI), so the
// figure holds no simulation and does not drift with the play.
void BM_DrawLevel(benchmark::State& state) {
    timeLevel(state, [](BenchMatch& m) { m.eng->draw(); });
}

// Levels 1 and 70, each on the low tier (0) and the high tier (1).
void levelsAndTiers(benchmark::internal::Benchmark* b) {
    b->Args({1, 0})->Args({70, 0})->Args({1, 1})->Args({70, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_DrawLevel)->Apply(levelsAndTiers);

BENCHMARK(BM_RenderLevel)->Apply(levelsAndTiers);
