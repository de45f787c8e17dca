/*
 * Test classes build on UiFixture to create a canvas, hang elements under it, lay them out at a
 * chosen pixel size and read the rectangles back. layout() sets the screen before it runs the UI
 * system's layout, so the results belong to that size. popup() instead instantiates a whole tree
 * from JSON text, whose buttons count their calls in a PopupProbe on the root.
 */
#pragma once
// Builds small UI trees in code over a headless engine, with the screen size under control.
#include <gtest/gtest.h>

#include "SamplePopup.h"
#include "TestEngine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

// A laid-out rectangle within half a canvas unit or so of where it should be.
inline void expectRect(const engine::ui::Rect& r, glm::vec2 min, glm::vec2 max, const char* what) {
    // The checks do not stop at the first failure, so a wrong rectangle reports each bad edge
    // under the same label.
    EXPECT_NEAR(r.min.x, min.x, 0.6f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.6f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.6f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.6f) << what;
}

// Counts what the sample popup's buttons call.
struct PopupProbe : engine::Component {
    int next = 0;
    int close = 0;
    void Next() { ++next; }
    void Close() { ++close; }
};

class UiFixture : public ::testing::Test {
protected:
    // The screen size is static state that outlives a test, so it is put back on both sides: a
    // test that ends at 1080 x 1920 does not change the next one.
    void SetUp() override { engine::Screen::set(540, 960); }
    void TearDown() override { engine::Screen::set(540, 960); }

    engine::Scene& scene() { return t.scene(); }
    engine::ui::UiSystem& ui() { return engine::ui::UiSystem::of(scene()); }
    void layout(int w, int h) {
        engine::Screen::set(w, h);
        ui().layout();
    }

    engine::GameObject& canvas(const char* name = "Canvas", int sortOrder = 0) {
        auto& o = scene().createObject(name);
        o.addComponent<engine::ui::RectTransform>();
        o.addComponent<engine::ui::Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element with a fixed size at an anchor point (canvas units).
    engine::GameObject& element(engine::GameObject& parent, const char* name, glm::vec2 anchor,
                                glm::vec2 size, glm::vec2 pos = glm::vec2(0.0f),
                                glm::vec2 pivot = glm::vec2(0.5f)) {
        auto& o = scene().createObject(name, &parent.transform());
        auto& rt = o.addComponent<engine::ui::RectTransform>();
        rt.pivot = pivot;
        rt.place(anchor, size, pos);
        return o;
    }
    engine::ui::Button& button(engine::GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size,
                               int* clicks) {
        auto& o = element(parent, name, {0.5f, 0.5f}, size, pos);
        o.addComponent<engine::ui::Image>();
        auto& b = o.addComponent<engine::ui::Button>();
        // The listener keeps the caller's pointer, so the counter must outlive the last click;
        // with null the button gets no listener.
        if (clicks) b.addListener([clicks] { ++*clicks; });
        return b;
    }
    engine::GameObject& popup() {
        auto tmpl = engine::Template::parse("Test/SamplePopup.json", kSamplePopup);
        return tmpl->instantiate(scene());
    }

    testing_support::TestEngine t;
};

}  // namespace ui_test
