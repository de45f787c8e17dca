// A screen of 200 UI elements (100 labels with 2,000 glyphs in all, Chinese and Latin, and 100
// sprites, half of them nine-sliced): laying it out, building its triangles, and drawing it with
// OpenGL (offscreen EGL context; skipped when there is none).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Each line has 20 drawn glyphs (spaces draw none): 100 labels make 2,000.
const char* kLines[] = {"关卡 12 Level up 吃掉了市民啊!!!", "Destroy 3000 建筑 now! 快跑吧",
                        "怪物尚未解锁了 SHOP 开始吧 Go go!!", "Human Revenge 奖励 99999!"};

// Labels holds pointers to components in the engine's scene, so they are good only as long as this
// struct.
struct Screen200 {
    Engine engine{EngineConfig{CHOMP_CONTENT_DIR, std::filesystem::temp_directory_path().string(), 1, true}};
    std::vector<Text*> labels;
    size_t glyphs = 0;

    Screen200() {
        Log::setQuiet(true);
        // The same 540 x 960 is passed to buildDrawList() in the benchmarks; change them together.
        Screen::set(540, 960);
        Scene& s = engine.scene();
        auto& root = s.createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        const char* icons[] = {"coin", "meat", "star", "crown", "heart"};
        for (int i = 0; i < 100; ++i) {
            // Rows and labels are all direct children of the canvas, which lets
            // BM_UiLayoutEveryElementMoved reach the 200 elements by walking one list of children.
            auto& row = s.createObject("Row", &root.transform());
            auto& rt = row.addComponent<RectTransform>();
            rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
            rt.sizeDelta = {i % 2 ? 120 : 500, i % 2 ? 120 : 90};
            // Integer division pairs the elements: i = 0 and 1 share y = -60, i = 2 and 3 share
            // -96. The even one is a wide panel on the left, the odd one a square icon on the
            // right.
            rt.setAnchoredPosition({(i % 2 ? 400.0f : -150.0f), -60.0f - (i / 2) * 36.0f});
            auto& img = row.addComponent<Image>();
            if (i % 2) {
                // Only odd i gets here, yet all five icons appear, since i % 5 runs 1, 3, 0, 2, 4
                // for i = 1, 3, 5, 7, 9.
                img.setSprite(std::string("Sprites/Icons/") + icons[i % 5]);
            } else {
                // A nine-sliced image is drawn in pieces, with its corners kept unstretched, so
                // these 50 panels cost more triangles than the plain icons.
                img.setSprite(std::string("Sprites/UI/panel"));
                img.type = ImageType::Sliced;
                img.sliceBorder = glm::vec4(32);
            }
            auto& label = s.createObject("Label", &root.transform());
            auto& lt = label.addComponent<RectTransform>();
            lt.anchorMin = lt.anchorMax = {0.5f, 1.0f};
            lt.sizeDelta = {620, 60};
            lt.setAnchoredPosition({-100.0f, -60.0f - i * 18.0f});
            auto& text = label.addComponent<Text>();
            text.fontSize = 30;
            text.setText(kLines[i % 4]);
            labels.push_back(&text);
        }
        // Lays out once here, so the timed loops don't include the first layout, and
        // BM_UiBuildDrawList, which never calls layout() itself, has a result to draw from.
        UiSystem::of(s).layout();
    }
};

void BM_UiLayout(benchmark::State& state) {
    Screen200 screen;
    UiSystem& ui = UiSystem::of(screen.engine.scene());
    // Nothing changes between iterations, so this is the cost of laying out an unchanged screen,
    // the baseline for the two benchmarks that follow.
    for (auto _ : state) ui.layout();
    state.counters["elements"] = static_cast<double>(ui.elementCount());
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

// Every element moves every frame (all of them up, then down): nothing of the last layout is kept.
void BM_UiLayoutEveryElementMoved(benchmark::State& state) {
    Screen200 screen;
    UiSystem& ui = UiSystem::of(screen.engine.scene());
    Transform& root = screen.engine.scene().find("Canvas")->transform();
    float step = 1.0f;
    for (auto _ : state) {
        // The offset flips sign after each pass, +1 then -1, so elements return to where they
        // began and don't wander off over a long run.
        for (Transform* child : root.children())
            child->setLocalPosition(child->localPosition() + glm::vec3(0, step, 0));
        step = -step;
        ui.layout();
    }
}
BENCHMARK(BM_UiLayoutEveryElementMoved)->Unit(benchmark::kMicrosecond);

// Every label's string changes every frame (counters, timers): the worst case for text layout.
void BM_UiLayoutEveryTextChanged(benchmark::State& state) {
    Screen200 screen;
    UiSystem& ui = UiSystem::of(screen.engine.scene());
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (size_t i = 0; i < screen.labels.size(); ++i)
            screen.labels[i]->setText(std::string(kLines[(i + n) % 4]));
        ui.layout();
        // A new list each time, so growing its storage is part of this figure, unlike
        // BM_UiBuildDrawList, which reuses one.
        UiDrawList list;
        ui.buildDrawList(list, {540, 960});
        benchmark::DoNotOptimize(list.vertices().data());
    }
}
BENCHMARK(BM_UiLayoutEveryTextChanged)->Unit(benchmark::kMicrosecond);

void BM_UiBuildDrawList(benchmark::State& state) {
    Screen200 screen;
    UiSystem& ui = UiSystem::of(screen.engine.scene());
    UiDrawList list;
    for (auto _ : state) {
        // Without this the triangles of each pass would pile up on the last. The list is not
        // cleared after the loop, so the counters below describe exactly one screen.
        list.clear();
        ui.buildDrawList(list, {540, 960});
    }
    size_t glyphQuads = 0;
    // Vertices with shade 2 are counted as text. A glyph is two triangles with no shared vertices,
    // six in all, so 2,000 glyphs show up as 12,000 vertices.
    for (auto& v : list.vertices()) glyphQuads += v.shade == 2.0f;
    state.counters["glyphs"] = static_cast<double>(glyphQuads / 6);
    state.counters["triangles"] = static_cast<double>(list.vertices().size() / 3);
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMicrosecond);

// Layout, triangles and GL drawing of the whole screen, finished (glFinish) every frame.
void BM_UiFrameWithGl(benchmark::State& state) {
    std::unique_ptr<Window> window;
    // Creating the window is what fails on a machine without a usable GL context; the case is then
    // reported as skipped with the reason, and the other benchmarks still run.
    try {
        WindowConfig c;
        c.width = 540;
        c.height = 960;
        c.hidden = true;
        c.allowOffscreen = true;
        c.vsync = false;
        window = std::make_unique<Window>(c);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        // The inner block makes the screen and its engine go before the window, so their clean-up
        // happens while the GL context still exists.
        Screen200 screen;
        Screen::set(540, 960);
        UiSystem& ui = UiSystem::of(screen.engine.scene());
        UiRenderer& r = UiRenderer::install(screen.engine);
        for (auto _ : state) {
            ui.layout();
            // A reference to the renderer's own list, which is filled again each frame, so it has
            // to be emptied before building.
            UiDrawList& list = r.frameList();
            list.clear();
            ui.buildDrawList(list, {540, 960});
            r.draw(list, {540, 960});
            glFinish();
        }
        state.counters["drawCalls"] = r.drawCalls();
    }
}
BENCHMARK(BM_UiFrameWithGl)->Unit(benchmark::kMicrosecond);

}  // namespace
