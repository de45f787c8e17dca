#pragma once
// A drawing test bench: an offscreen window (SDL's offscreen driver, or a display when there is
// one), a headless-stepped engine with the renderer, and helpers to place primitives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace render_test {

inline std::shared_ptr<engine::Window> openWindow(int w, int h, bool gles = false) {
    engine::WindowConfig c;
    c.width = w;
    c.height = h;
    c.hidden = true;
    c.allowOffscreen = true;
    c.gles = gles;
    c.vsync = false;
    c.msaaSamples = 0;  // as the game opens it: the renderer multisamples its own view
    return std::make_shared<engine::Window>(c);
}

// The High tier unless told: pixel checks want the view at the screen's own size.
struct RenderFixture : ::testing::Test {
    explicit RenderFixture(int w = 160, int h = 240,
                           std::optional<engine::QualityTier> tier = engine::QualityTier::High)
        : window(openWindow(w, h)),
          renderer(t.engine.addModule(std::make_unique<engine::Renderer>(window, tier))) {}
    ~RenderFixture() override { engine::Screen::set(540, 960); }

    engine::GameObject& mesh(engine::PrimitiveMesh m, glm::vec3 pos, glm::vec3 size, glm::vec4 color) {
        auto& o = t.scene().createObject(engine::primitiveName(m));
        o.transform().setPosition(pos);
        o.transform().setLocalScale(size);
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.mesh = m;
        r.color = color;
        return o;
    }
    engine::Camera& camera(glm::vec3 pos, glm::vec3 euler) {
        auto& o = t.scene().createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(euler);
        return o.addComponent<engine::Camera>();
    }
    engine::Light& sun(glm::vec3 euler) {
        auto& o = t.scene().createObject("Directional Light");
        o.transform().setEulerAngles(euler);
        return o.addComponent<engine::Light>();
    }
    engine::Image frame() {
        t.frames(1);
        return engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
    }

    std::shared_ptr<engine::Window> window;
    testing_support::TestEngine t;
    engine::Renderer& renderer;
};

}  // namespace render_test
