#pragma once
// Walks the texts a player sees on the screen canvases of a scene and names those drawn under the
// readable floor (12 pixels at the 540x960 window), with the size each was laid out at, and those
// cut short. ReadableScreens is the fixture of the suites that draw whole screens at that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "OffscreenGl.h"
#include "TestEngine.h"
#include "data/TimerUtils.h"
#include "data/VumSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace testing_support {

inline std::string objectPath(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::GameObject* p = o.parentObject(); p; p = p->parentObject())
        path = p->name() + "/" + path;
    return path;
}

// "path: 9.5 px 'text'" for each visible, non-empty screen text drawn smaller than minPixels.
inline std::vector<std::string> textsUnder(const engine::Scene& scene, float minPixels = 12.0f) {
    std::vector<std::string> small;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    for (engine::ui::Text* t : scene.findObjectsOfType<engine::ui::Text>()) {
        if (!t->isActiveAndEnabled() || t->text().empty() || t->drawColor().a <= 0.05f) continue;
        const engine::ui::Canvas* canvas = nullptr;
        for (const engine::GameObject* o = &t->gameObject(); o; o = o->parentObject())
            if (auto* c = o->getComponent<engine::ui::Canvas>()) canvas = c;
        if (!canvas || canvas->mode != engine::ui::CanvasMode::ScreenSpace) continue;
        const auto* rt = t->gameObject().getComponent<engine::ui::RectTransform>();
        if (!rt) continue;
        const float scale = glm::length(glm::vec3(rt->toCanvas()[1]));
        if (scale < 0.2f) continue;  // hidden by scaling (the cheat panel's HUD switch)
        const float ppu = canvas->scaleFactor(screen);
        t->layout(rt->rect(), ppu * scale);
        const float px = t->fittedSize() * scale * ppu;
        if (px < minPixels - 0.01f)
            small.push_back(objectPath(t->gameObject()) + ": " + std::to_string(px) + " px '" +
                            t->shownText() + "'");
    }
    return small;
}

// "path: 'shown' of 'text'" for each visible screen text cut short with "…".
inline std::vector<std::string> textsCut(const engine::Scene& scene) {
    std::vector<std::string> cut;
    for (engine::ui::Text* t : scene.findObjectsOfType<engine::ui::Text>()) {
        if (!t->isActiveAndEnabled() || t->text().empty() || t->drawColor().a <= 0.05f) continue;
        if (t->shownText().empty()) continue;  // never laid out: not on screen
        if (t->shownText() != t->text())
            cut.push_back(objectPath(t->gameObject()) + ": '" + t->shownText() + "' of '" + t->text() + "'");
    }
    return cut;
}

// A fresh store and save, the local clock at 2026-12-24 10:00 (the daily offers are the same on
// every run) and an offscreen 540x960 window. `draw` lets an engine draw into it; `snap` keeps the
// picture as <name>.png in CHOMP_SCREENSHOT_DIR when that is set and fails for each text under 12
// pixels (and, with `checkCut`, each cut short).
template <class Base = ::testing::Test>
class ReadableScreens : public Base {
protected:
    void SetUp() override {
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.str() + "/prefs.db"));
        VumSave::Unload();
        TimerUtils::SetLocalNow(2026, 12, 24, 10);
        window = makeOffscreenWindow(whyNot, 540, 960, 4);
    }
    void TearDown() override {
        TimerUtils::SetClock({});
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        engine::Screen::set(540, 960);
        engine::Log::setQuiet(false);
    }
    void draw(TestEngine& t) {
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);
    }
    void snap(TestEngine& t, const std::string& name) {
        engine::Image image =
            engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
        ASSERT_FALSE(image.empty()) << name;
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            image.writePng(std::string(dir) + "/" + name + ".png");
        for (const std::string& small : textsUnder(t.scene())) ADD_FAILURE() << name << ": " << small;
        if (checkCut)
            for (const std::string& cut : textsCut(t.scene())) ADD_FAILURE() << name << ": " << cut;
    }

    bool checkCut = false;
    TempDir store;
    std::string whyNot;
    std::shared_ptr<engine::Window> window;
};

}  // namespace testing_support
