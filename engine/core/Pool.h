#pragma once
// Named object pools. A pool holds templates by name (a content template or an object of the scene)
// and keeps the instances it made; spawning reuses an inactive one before making a new one.
// Instances live under the pool's object, so they go with the scene.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace engine {

class Pool {
public:
    Pool(Scene& scene, std::string name, Transform* holder);

    const std::string& name() const { return name_; }
    // Registers a template under its name; preload instances are made inactive at once.
    void addTemplate(const std::string& templateName, std::shared_ptr<const Template> tmpl, int preload = 0);
    void addTemplate(GameObject& prototype, int preload = 0);
    bool hasTemplate(const std::string& templateName) const { return entries_.count(templateName) != 0; }

    // Null (and an error line) when the pool has no such template and none can be loaded by that path.
    GameObject* spawn(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                      Transform* parent = nullptr);
    GameObject* spawn(GameObject& prototype, glm::vec3 position, glm::quat rotation,
                      Transform* parent = nullptr);
    // Hands the instance back inactive. Harmless for an inactive object.
    void despawn(GameObject& instance);
    // After seconds of game time, unless the instance was despawned and taken again meanwhile.
    void despawn(GameObject& instance, float seconds);
    bool owns(const GameObject& instance) const;

    size_t instanceCount(const std::string& templateName) const;
    size_t activeCount(const std::string& templateName) const;
    void tick(double now);

private:
    struct Instance {
        Ref<GameObject> object;
        uint64_t serial = 0;  // bumped on every spawn
    };
    struct Entry {
        std::shared_ptr<const Template> tmpl;
        Ref<GameObject> prototype;
        std::vector<Instance> instances;
        std::vector<size_t> idle;  // instances handed back, most recent last
    };
    struct Where {
        Entry* entry;
        size_t index;
    };
    struct Timed {
        Ref<GameObject> object;
        uint64_t serial;
        double at;
    };
    GameObject* make(Entry& e);
    GameObject* take(Entry& e, glm::vec3 position, glm::quat rotation, Transform* parent);
    Instance* findInstance(const GameObject& o);
    void markIdle(const GameObject& o);

    Scene& scene_;
    std::string name_;
    Ref<Transform> holder_;
    std::map<std::string, Entry> entries_;
    std::unordered_map<const GameObject*, Where> where_;
    std::vector<Timed> timed_;
};

// Registry of a scene's pools by name.
class PoolManager : public SceneSystem {
public:
    explicit PoolManager(Scene& scene) : scene_(scene) {}
    // Creates the pool on first use, with a holder object named after it.
    Pool& pool(const std::string& name);
    Pool* find(const std::string& name);
    void onFrame(FramePhase phase) override;

private:
    Scene& scene_;
    std::map<std::string, std::unique_ptr<Pool>> pools_;
};

// Content: a pool and its templates, made ahead when the scene loads.
class SpawnPool : public Component {
public:
    struct Item {
        TemplateRef Template;
        Ref<GameObject> Prototype;  // or an object of the scene
        int Preload = 0;
        static void describe(RecordBuilder<Item>& b) {
            b.field("Template", &Item::Template)
                .field("Prototype", &Item::Prototype)
                .field("Preload", &Item::Preload);
        }
    };
    std::string PoolName;
    std::vector<Item> Items;

    void onCreate() override;
};

}  // namespace engine
