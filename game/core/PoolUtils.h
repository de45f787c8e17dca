#pragma once
// The game's door to the scene's named pools. Every spawn places the instance at the given world
// position and rotation, activates it and returns its transform (or, in the generic forms, the
// component T of the spawned object); null when the pool cannot make the template. Every despawn
// does nothing for an object that is already inactive, so despawning twice is harmless.
// Pooled objects reset themselves in their enabled hook: a reused instance keeps its old state until then.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Pool;
}

namespace Tavrik {

class PoolUtils {
public:
    static inline const std::string POOL_KEY = "Pools";             // everything pooled in a match
    static inline const std::string POOL_SOUND_KEY = "Pool_Sound";  // one-shot sound sources

    // Transforms collected with AddTemp, despawned together by ClearTemp.
    static inline std::vector<engine::Ref<engine::Transform>> PoolSpawnTempList;

    static engine::Transform* Spawn(const std::string& prefapName, glm::vec3 position, glm::quat rotation);
    static engine::Transform* Spawn(engine::Transform& prefap, glm::vec3 position, glm::quat rotation);
    template <class T>
    static T* Spawn(const std::string& prefapName, glm::vec3 position, glm::quat rotation) {
        return componentOf<T>(Spawn(prefapName, position, rotation));
    }
    template <class T>
    static T* Spawn(engine::Transform& prefap, glm::vec3 position, glm::quat rotation) {
        return componentOf<T>(Spawn(prefap, position, rotation));
    }

    static engine::Transform* SpawnByKey(const std::string& key, const std::string& prefapName,
                                         glm::vec3 position, glm::quat rotation);
    static engine::Transform* SpawnByKey(const std::string& key, engine::Transform& prefap,
                                         glm::vec3 position, glm::quat rotation);
    template <class T>
    static T* SpawnByKey(const std::string& key, const std::string& prefapName, glm::vec3 position,
                         glm::quat rotation) {
        return componentOf<T>(SpawnByKey(key, prefapName, position, rotation));
    }
    template <class T>
    static T* SpawnByKey(const std::string& key, engine::Transform& prefap, glm::vec3 position,
                         glm::quat rotation) {
        return componentOf<T>(SpawnByKey(key, prefap, position, rotation));
    }

    static engine::Transform* SpawnSound(const std::string& prefapName, glm::vec3 position,
                                         glm::quat rotation);
    static engine::Transform* SpawnSound(engine::Transform& prefap, glm::vec3 position, glm::quat rotation);
    template <class T>
    static T* SpawnSound(const std::string& prefapName, glm::vec3 position, glm::quat rotation) {
        return componentOf<T>(SpawnSound(prefapName, position, rotation));
    }
    template <class T>
    static T* SpawnSound(engine::Transform& prefap, glm::vec3 position, glm::quat rotation) {
        return componentOf<T>(SpawnSound(prefap, position, rotation));
    }

    static void Despawn(engine::Transform* instance);
    static void Despawn(engine::Transform* instance, float time);
    static void DespawnByKey(const std::string& key, engine::Transform* instance);
    static void DespawnByKey(const std::string& key, engine::Transform* instance, float time);
    static void DespawnSound(engine::Transform* instance);
    static void DespawnSound(engine::Transform* instance, float time);

    // A plain copy outside the pools; destroyed after duration seconds of game time when duration > 0.
    static engine::GameObject* SpawnInstantiate(engine::GameObject& prefap, glm::vec3 position,
                                                glm::quat rotation, float duration = 0.0f);

    static void AddTemp(engine::Transform* instance);
    static void ClearTemp();

private:
    static engine::Pool& pool(const std::string& key);
    template <class T>
    static T* componentOf(engine::Transform* t) {
        return t ? t->gameObject().getComponent<T>() : nullptr;
    }
};

}  // namespace Tavrik
