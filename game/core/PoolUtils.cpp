/*
 * Routes spawns and despawns to the current scene's named pools. The short forms fill in a key and
 * end in SpawnByKey or DespawnByKey, which look the pool up and pass the work on. Nothing here
 * records which pool an instance came from, so the caller must pick the despawn form that matches
 * its spawn. SpawnInstantiate bypasses the pools, and the static temp list gathers instances for
 * one common despawn.
 */
#include "core/PoolUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"

#include <utility>

namespace Tavrik {

// Looked up through the current scene on every call, so no pool reference is kept across a scene
// change.
engine::Pool& PoolUtils::pool(const std::string& key) {
    return engine::Engine::current().scene().system<engine::PoolManager>().pool(key);
}

engine::Transform* PoolUtils::SpawnByKey(const std::string& key, const std::string& prefapName,
                                         glm::vec3 position, glm::quat rotation) {
    engine::GameObject* o = pool(key).spawn(prefapName, position, rotation);
    return o ? &o->transform() : nullptr;
}

engine::Transform* PoolUtils::SpawnByKey(const std::string& key, engine::Transform& prefap,
                                         glm::vec3 position, glm::quat rotation) {
    engine::GameObject* o = pool(key).spawn(prefap.gameObject(), position, rotation);
    return o ? &o->transform() : nullptr;
}

engine::Transform* PoolUtils::Spawn(const std::string& prefapName, glm::vec3 position, glm::quat rotation) {
    return SpawnByKey(POOL_KEY, prefapName, position, rotation);
}
engine::Transform* PoolUtils::Spawn(engine::Transform& prefap, glm::vec3 position, glm::quat rotation) {
    return SpawnByKey(POOL_KEY, prefap, position, rotation);
}
engine::Transform* PoolUtils::SpawnSound(const std::string& prefapName, glm::vec3 position,
                                         glm::quat rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefapName, position, rotation);
}
engine::Transform* PoolUtils::SpawnSound(engine::Transform& prefap, glm::vec3 position, glm::quat rotation) {
    return SpawnByKey(POOL_SOUND_KEY, prefap, position, rotation);
}

void PoolUtils::DespawnByKey(const std::string& key, engine::Transform* instance) {
    // Tests the object's own active flag, so hiding an instance with setActive(false) first makes
    // this return without handing it back to the pool.
    if (!instance || !instance->gameObject().activeSelf()) return;
    pool(key).despawn(instance->gameObject());
}

void PoolUtils::DespawnByKey(const std::string& key, engine::Transform* instance, float time) {
    // The check applies when the despawn is requested, not when time runs out.
    if (!instance || !instance->gameObject().activeSelf()) return;
    pool(key).despawn(instance->gameObject(), time);
}

void PoolUtils::Despawn(engine::Transform* instance) {
    DespawnByKey(POOL_KEY, instance);
}
void PoolUtils::Despawn(engine::Transform* instance, float time) {
    DespawnByKey(POOL_KEY, instance, time);
}
void PoolUtils::DespawnSound(engine::Transform* instance) {
    DespawnByKey(POOL_SOUND_KEY, instance);
}
void PoolUtils::DespawnSound(engine::Transform* instance, float time) {
    DespawnByKey(POOL_SOUND_KEY, instance, time);
}

engine::GameObject* PoolUtils::SpawnInstantiate(engine::GameObject& prefap, glm::vec3 position,
                                                glm::quat rotation, float duration) {
    engine::Scene& scene = engine::Engine::current().scene();
    engine::GameObject* copy = nullptr;
    {
        // The copy's created hooks wait until it stands where it was asked to, so start values are right.
        engine::Scene::ConstructionScope placing(scene);
        copy = &scene.instantiate(prefap);
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    // With a duration of zero or less nothing is scheduled, and the copy stays until something
    // else destroys it.
    if (duration > 0.0f) scene.destroy(*copy, duration);
    return copy;
}

void PoolUtils::AddTemp(engine::Transform* instance) {
    // Neither null nor duplicates are filtered here; DespawnByKey skips null and inactive
    // instances later.
    PoolSpawnTempList.emplace_back(instance);
}

void PoolUtils::ClearTemp() {
    if (PoolSpawnTempList.empty()) return;
    // Taken out first: a despawn hook that adds to the list starts the next batch.
    auto batch = std::move(PoolSpawnTempList);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared explicitly.
    PoolSpawnTempList.clear();
    // Goes to POOL_KEY only, so instances from the sound pool do not belong in this list.
    for (auto& t : batch) Despawn(t.get());
}

}  // namespace Tavrik
