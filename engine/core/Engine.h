#pragma once
// The engine: time, randomness, resources, routines, tweens, the loaded scene and the frame loop.
// One frame (tick): the simulation (step), then the drawing (draw). "modules" are the EngineModules,
// "systems" the scene's SceneSystems, the rest are the components' hooks (Component.h):
//   Input: modules, systems -> onStart, onUpdate -> routines, tweens ->
//   AfterUpdate: systems, modules -> Physics: systems (contact hooks), modules ->
//   Navigation: systems, modules -> onLateUpdate -> AfterLateUpdate: systems, modules ->
//   deferred destroys (onDisable, onDestroy) -> scene change (if one was asked for) ->
//   Draw3D: systems, modules -> DrawUI: systems, modules.
// Backends (window, drawing, sound, input) plug in as EngineModules; headless runs use null ones.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace engine {

struct EngineConfig {
    std::string contentDir;  // root of the content files (templates, sprites, sounds)
    std::string dataDir;     // where the store and the log live
    uint64_t seed = 1;
    bool headless = true;
};

// A part of the engine that lives across scenes (the input, the renderer, the HTTP worker...). The
// engine calls the modules in the order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Each phase of each frame, with the loaded scene: first of all in the Input phase, after the
    // scene's systems in every other phase (see FramePhase).
    virtual void onFrame(FramePhase, Scene&) {}
    // A scene loaded by name has been built (its template and builder ran), before its first frame.
    virtual void onSceneLoaded(Scene&) {}
    // The scene is about to go (a scene change or the engine's end), before its systems are told
    // and its objects destroyed: still whole.
    virtual void onSceneUnloading(Scene&) {}
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running (one at a time).
    static Engine& current();
    static Engine* currentOrNull();

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    RoutineRunner& routines() { return routines_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }

    // The loaded scene; an empty "Untitled" scene before the first load.
    Scene& scene() { return *scene_; }

    // A scene is built by its registered builder, else from the template "Scenes/<name>".
    using SceneBuilder = std::function<void(Scene&)>;
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Replaces the scene at the end of the current frame (at once when called outside a frame).
    void loadScene(const std::string& name);
    const std::string& pendingScene() const { return pendingScene_; }

    // Modules are called in the order added. Not from inside a module's onFrame (the engine is
    // walking them then).
    template <class M>
    M& addModule(std::unique_ptr<M> module) {
        M& ref = *module;
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class M>
    M* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // Engine-wide services (a store, an ad service...), by type.
    template <class S>
    void setService(std::shared_ptr<S> service) {
        services_[std::type_index(typeid(S))] = std::move(service);
    }
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // One frame of realDelta seconds: step, then draw.
    void tick(float realDelta);
    // The simulation part of a frame (input to the scene change), without drawing.
    void step(float realDelta);
    // The drawing part of a frame (3D, then UI) of the scene as it stands.
    void draw();
    // Runs frames at the fixed step (headless) until frames run out or quit is asked.
    void runFixed(int frames);
    bool inFrame() const { return inFrame_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void switchScene(const std::string& name);

    EngineConfig config_;
    Time time_;
    Random random_;
    Resources resources_;
    RoutineRunner routines_;
    Scheduler scheduler_;
    TweenManager tweens_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
