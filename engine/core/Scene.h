#pragma once
// A scene owns its objects. Creation is immediate; destruction is marked and swept at the end of the
// frame. Scene systems (physics world, navigation, pools...) hang off the scene and die with it.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Engine;
class Template;

// The seven points of a frame at which the engine calls every scene system (SceneSystem::onFrame)
// and every engine module (EngineModule::onFrame), in this order. In the Input phase the modules run
// first, so that systems see this frame's input; in every other phase the scene's systems run first
// and the modules after them. The components' hooks sit between the phases (Engine.h shows the frame).
enum class FramePhase {
    Input,            // the frame's start, after time advanced: input is read; then onStart and onUpdate
    AfterUpdate,      // after onUpdate, the routines and the tweens: what the frame's updates set
    Physics,          // the physics step (game time); trigger and collision hooks are called from it
    Navigation,       // the crowd of navigation agents moves (game time); then onLateUpdate
    AfterLateUpdate,  // after onLateUpdate, before the deferred destroys and a scene change
    Draw3D,           // drawing the scene: Engine::draw, after the step (nothing draws headless)
    DrawUI,           // drawing the canvases, over the 3D picture
};

// Per-scene extension, created on first use by Scene::system<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Called once per frame for each phase, in the order systems were created, before the engine's
    // modules (after them in the Input phase).
    virtual void onFrame(FramePhase) {}
    // Called right before the scene's objects are destroyed (scene change or engine shutdown).
    virtual void onSceneUnload() {}
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Clones an object tree with its registered components (references inside the tree follow the copy).
    GameObject& instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const Template& tmpl, Transform* parent = nullptr, bool active = true);

    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);  // in game time
    void destroy(Component& component);

    // Active objects only. A name containing '/' is a path from a root object.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // In creation order. The components of each type asked for are remembered until a component
    // comes or goes, so a lookup every frame does not walk (and cast) the whole scene.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const TypedComponent& t : componentsOfType<T>())
            if (!t.component->isDestroyed() &&
                (includeInactive || t.component->gameObject().activeInHierarchy()))
                return static_cast<T*>(t.cast);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const TypedComponent& t : componentsOfType<T>())
            if (!t.component->isDestroyed() &&
                (includeInactive || t.component->gameObject().activeInHierarchy()))
                out.push_back(static_cast<T*>(t.cast));
        return out;
    }

    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    template <class T>
    T& system() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto sys = std::make_unique<T>(*this);
            T& ref = *sys;
            systemOrder_.push_back(sys.get());
            systems_.emplace(key, std::move(sys));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // While a construction scope is open, new components wait for their created/enabled hooks until
    // the scope closes (template loading sets every field first).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& s) : scene_(s) { ++scene_.constructing_; }
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& scene_;
    };

    // A scene loaded by name is being built from its load until its first frame's starts have run (the
    // engine's first, unnamed scene never is). Bad content that a hook meets meanwhile is held (the
    // first error only) instead of logged, and thrown again once the construction under way is over:
    // by the load, or at the end of the first starts. A scene that failed to build is not played.
    void beginBuild() { building_ = true; }
    bool building() const { return building_; }
    void holdContentError(std::exception_ptr error);
    void throwHeldContentError() const;

    // Frame phases, called by the Engine in this order.
    void runStarts();
    void update();
    void lateUpdate();
    void sweep();  // deferred destroys
    void runSystems(FramePhase phase);
    // Destroys everything (scene change).
    void unload();

    // Bookkeeping called by GameObject and Component.
    void componentAdded(Component& c);
    void activationChanged(GameObject& o);
    void refreshComponent(Component& c);
    void parentChanged(GameObject& o);
    int rootIndexOf(const GameObject& o) const;
    void setRootIndex(GameObject& o, int index);

private:
    // A component of a looked-up type, and the same pointer cast to that type.
    struct TypedComponent {
        Component* component;
        void* cast;
    };
    struct TypedList {
        uint64_t revision = 0;
        std::vector<TypedComponent> items;
    };
    template <class T>
    const std::vector<TypedComponent>& componentsOfType() const {
        size_t query = ComponentKind::queryOf<T>();
        if (query >= typed_.size()) typed_.resize(query + 1);
        TypedList& list = typed_[query];
        if (list.revision != componentsRevision_) {
            list.items.clear();
            for (Component* c : components_)
                if (c)
                    if (T* t = c->as<T>()) list.items.push_back({c, static_cast<void*>(t)});
            list.revision = componentsRevision_;
        }
        return list.items;
    }
    void markDestroy(GameObject& o);
    void destroyNow(GameObject& o);
    void tickDelayedDestroys();
    // A component on a per-frame hook list and whether its hook runs now (live and started). The
    // flag sits in the list so the walk passes a big crowd's parked objects without touching them.
    struct HookEntry {
        Component* component;
        bool runs;
    };
    // Calls one per-frame hook on a list, dropping those whose hook turned out to be the default.
    template <class Call>
    void runHooks(std::vector<HookEntry>& list, uint8_t hook, const char* name, Call call);
    // After a component's live or started flag changed.
    void refreshHookEntries(Component& c);
    void forget(Component& c);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; null once swept
    // Those that may have onUpdate / onLateUpdate, in creation order; null once swept or known not to.
    std::vector<HookEntry> updaters_;
    std::vector<HookEntry> lateUpdaters_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    struct Delayed {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    int constructing_ = 0;
    bool componentsDirty_ = false;
    bool building_ = false;
    std::exception_ptr heldContentError_;
    uint64_t componentsRevision_ = 1;       // bumped when a component joins or leaves components_
    mutable std::vector<TypedList> typed_;  // by ComponentKind query number
};

}  // namespace engine
