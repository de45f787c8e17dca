/*
 * Runs the frame loop and swaps scenes. A tick simulates, then draws; a scene asked for during the
 * simulation is only noted, and is switched to once the old scene has been swept. Modules hear of
 * a scene's end while it is still whole, and of a new one after it is built. The running engine is
 * kept in a file-wide pointer, which each engine saves on construction and restores on
 * destruction.
 */
#include "engine/core/Engine.h"

#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Layer names come from content ("Layers.json": {"layers": ["Default", ...]}) so templates can name them.
void loadLayerNames(const Resources& resources) {
    auto text = resources.loadText("Layers");
    if (!text) return;
    try {
        // Parsing comes before assign, so a malformed file is logged and leaves the layer names as
        // they were.
        Layers::assign(Layers::parseNames("Layers.json", Json::parse(*text)));
    } catch (const ContentError& e) {
        logError(e.what());
    } catch (const Json::exception& e) {
        logError("Layers.json: ", e.what());
    }
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      resources_(config_.contentDir),
      routines_(time_),
      scheduler_(routines_) {
    // Set before the first scene is created, so code run by its construction can already call
    // Engine::current().
    previous_ = g_current;
    g_current = this;
    Routine::setClock(&time_);
    loadLayerNames(resources_);
    scene_ = std::make_unique<Scene>(*this, "Untitled");
}

Engine::~Engine() {
    if (scene_) {
        for (auto& m : modules_) m->onSceneUnloading(*scene_);
        scene_->unload();
        scene_.reset();
    }
    routines_.stopAll();
    tweens_.killAll();
    // Modules go while g_current still points here, so their destructors can reach the engine.
    // Services are members and outlive this body, so theirs run after the pointer is restored.
    modules_.clear();
    if (Routine::clock().frameCount() == time_.frameCount()) Routine::setClock(nullptr);
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Engine::hasScene(const std::string& name) const {
    return builders_.count(name) || resources_.exists("Scenes/" + name, ".json");
}

void Engine::loadScene(const std::string& name) {
    if (inFrame_) {
        // A later request in the same frame replaces this one, so the last name wins.
        pendingScene_ = name;
        return;
    }
    switchScene(name);
}

void Engine::switchScene(const std::string& name) {
    for (auto& m : modules_) m->onSceneUnloading(*scene_);
    scene_->unload();
    // Routines and tweens belong to objects of the old scene; scheduled routines live on.
    tweens_.killAll();
    scene_ = std::make_unique<Scene>(*this, name);
    scene_->beginBuild();
    auto it = builders_.find(name);
    try {
        // The template and the builder both run when both exist, template first, so the builder
        // can add to what the template made.
        if (auto tmpl = resources_.loadTemplate("Scenes/" + name)) tmpl->instantiateAsScene(*scene_);
        if (it != builders_.end()) {
            it->second(*scene_);
        } else if (!resources_.exists("Scenes/" + name, ".json")) {
            logError("scene '", name, "' is neither registered nor a content scene; it starts empty");
        }
        scene_->throwHeldContentError();
    } catch (const ContentError& e) {
        // The caller reports it: one error line, naming the file and the place.
        throw ContentError(e.file(), e.place(), e.reason() + " (loading scene '" + name + "')");
    }
    // Not reached when building throws: the new, partly built scene stays loaded and the modules
    // are not told of it.
    for (auto& m : modules_) m->onSceneLoaded(*scene_);
}

void Engine::tick(float realDelta) {
    step(realDelta);
    draw();
}

void Engine::step(float realDelta) {
    inFrame_ = true;
    time_.advance(realDelta);
    // This reference holds for all the phases below because loadScene does not replace the scene
    // while inFrame_ is set.
    Scene& s = *scene_;
    for (auto& m : modules_) m->onFrame(FramePhase::Input, s);
    s.runSystems(FramePhase::Input);
    s.runStarts();
    s.update();
    routines_.tick();
    tweens_.tick(time_.deltaTime(), time_.unscaledDeltaTime());
    s.runSystems(FramePhase::AfterUpdate);
    for (auto& m : modules_) m->onFrame(FramePhase::AfterUpdate, s);
    s.runSystems(FramePhase::Physics);
    for (auto& m : modules_) m->onFrame(FramePhase::Physics, s);
    s.runSystems(FramePhase::Navigation);
    for (auto& m : modules_) m->onFrame(FramePhase::Navigation, s);
    s.lateUpdate();
    s.runSystems(FramePhase::AfterLateUpdate);
    for (auto& m : modules_) m->onFrame(FramePhase::AfterLateUpdate, s);
    s.sweep();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        // Moved out and cleared before the switch, so a scene that fails to load is not tried
        // again next frame.
        std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(next);
    }
}

void Engine::draw() {
    Scene& drawn = *scene_;
    drawn.runSystems(FramePhase::Draw3D);
    for (auto& m : modules_) m->onFrame(FramePhase::Draw3D, drawn);
    drawn.runSystems(FramePhase::DrawUI);
    for (auto& m : modules_) m->onFrame(FramePhase::DrawUI, drawn);
}

void Engine::runFixed(int frames) {
    // A negative count runs until quit is asked. The request is checked between ticks, so the
    // frame that makes it is still finished and drawn.
    for (int i = 0; (frames < 0 || i < frames) && !quitRequested_; ++i) tick(time_.fixedDeltaTime());
}

}  // namespace engine
