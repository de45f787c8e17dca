// The order of one frame, as Engine.h and FramePhase document it: engine modules before the scene's
// systems in the Input phase and after them in every other phase, the components' hooks between the
// phases, the deferred destroys and the scene change at the end of the step, then the drawing; and
// around a scene change, the modules hear of the old scene before it goes and of the new one once
// it is built.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::FramePhase;
using engine::Scene;

std::vector<std::string> g_calls;

const char* phaseName(FramePhase p) {
    static const char* const kNames[] = {"Input",           "AfterUpdate", "Physics", "Navigation",
                                         "AfterLateUpdate", "Draw3D",      "DrawUI"};
    return kNames[static_cast<int>(p)];
}

class RecordingModule : public engine::EngineModule {
public:
    // What the module does in a phase besides recording it (a destroy, a scene change...).
    std::function<void(FramePhase, Scene&)> act;
    void onFrame(FramePhase p, Scene& s) override {
        g_calls.push_back(std::string("module ") + phaseName(p));
        if (act) act(p, s);
    }
    void onSceneLoaded(Scene& s) override { g_calls.push_back("module loaded " + s.name()); }
    void onSceneUnloading(Scene& s) override { g_calls.push_back("module unloading " + s.name()); }
};

class RecordingSystem : public engine::SceneSystem {
public:
    explicit RecordingSystem(Scene&) {}
    void onFrame(FramePhase p) override { g_calls.push_back(std::string("system ") + phaseName(p)); }
    void onSceneUnload() override { g_calls.push_back("system unload"); }
};

class RecordingComponent : public engine::Component {
public:
    void onStart() override { g_calls.push_back("onStart"); }
    void onUpdate() override { g_calls.push_back("onUpdate"); }
    void onLateUpdate() override { g_calls.push_back("onLateUpdate"); }
    void onDisable() override { g_calls.push_back("onDisable"); }
    void onDestroy() override { g_calls.push_back("onDestroy"); }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = &t.engine.addModule(std::make_unique<RecordingModule>());
        t.scene().system<RecordingSystem>();
        t.scene().createObject("Recorder").addComponent<RecordingComponent>();
        g_calls.clear();
    }
    void TearDown() override { module->act = nullptr; }
    testing_support::TestEngine t;
    RecordingModule* module = nullptr;
};

TEST_F(FrameOrderTest, ModulesLeadTheInputPhaseAndFollowTheSystemsInEveryOther) {
    // The object is destroyed during the frame: its last hooks come with the sweep at the step's end.
    module->act = [](FramePhase p, Scene& s) {
        if (p == FramePhase::AfterUpdate) s.destroy(*s.find("Recorder"));
    };
    t.frames(1);
    // clang-format off
    const std::vector<std::string> expected = {
        "module Input", "system Input",  // input first: the systems see this frame's
        "onStart", "onUpdate",
        "system AfterUpdate", "module AfterUpdate",
        "system Physics", "module Physics",
        "system Navigation", "module Navigation",
        "onLateUpdate",
        "system AfterLateUpdate", "module AfterLateUpdate",
        "onDisable", "onDestroy",  // the sweep
        "system Draw3D", "module Draw3D",
        "system DrawUI", "module DrawUI",
    };
    // clang-format on
    EXPECT_EQ(g_calls, expected);
}

TEST_F(FrameOrderTest, AChangeAskedForInAFrameComesAfterItsSweepAndBeforeItsDrawing) {
    t.engine.registerScene("Next", [](Scene& s) { g_calls.push_back("build " + s.name()); });
    module->act = [](FramePhase p, Scene& s) {
        if (p == FramePhase::Physics) s.engine().loadScene("Next");
    };
    t.frames(1);
    const std::vector<std::string> tail(g_calls.end() - 11, g_calls.end());
    const std::vector<std::string> expected = {
        "onLateUpdate",
        "system AfterLateUpdate",
        "module AfterLateUpdate",
        "module unloading Untitled",  // the old scene still whole
        "system unload",
        "onDisable",
        "onDestroy",
        "build Next",
        "module loaded Next",  // built, before its first frame: the new scene is drawn
        "module Draw3D",
        "module DrawUI",
    };
    EXPECT_EQ(tail, expected);
}

}  // namespace
