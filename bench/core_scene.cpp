// One frame of a scene of 1,000 objects with an every-frame hook (alone, and beside 3,000 parked pooled
// ones), spawning and despawning 1,000 pooled objects, and looking components up by type.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/Scene.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void onUpdate() override {
        angle += engine().time().deltaTime() * 90.0f;
        transform().setLocalEulerAngles({0, angle, 0});
    }
};
CHOMP_COMPONENT(Spinner, "BenchSpinner") {}

engine::EngineConfig config() {
    return {CHOMP_CONTENT_DIR, std::filesystem::temp_directory_path().string(), 1, true};
}

void BM_FrameOf1000ObjectsWithUpdateHook(benchmark::State& state) {
    engine::Engine e(config());
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = e.scene().createObject("Spinner");
        o.transform().setPosition({float(i % 40), 0, float(i / 40)});
        o.addComponent<Spinner>();
    }
    e.tick(1.0f / 60.0f);
    for (auto _ : state) e.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOf1000ObjectsWithUpdateHook)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame with 3,000 inactive objects of the same kind waiting in the scene, as a pool keeps them.
void BM_FrameOf1000ObjectsBeside3000Parked(benchmark::State& state) {
    engine::Engine e(config());
    for (int i = 0; i < 4000; ++i) {
        auto& o = e.scene().createObject("Spinner");
        o.addComponent<Spinner>();
        if (i % 4 != 0) o.setActive(false);
    }
    e.tick(1.0f / 60.0f);
    for (auto _ : state) e.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000ObjectsBeside3000Parked)->Unit(benchmark::kMicrosecond);

struct Part1 : engine::Component {};
struct Part2 : engine::Component {};
struct Part3 : engine::Component {};
struct Part4 : engine::Component {};
struct Part5 : engine::Component {};
struct Special : Part5 {};
struct Absent : engine::Component {};

// getComponent on 1,000 objects of six components each: the last one by its own type, by its base
// type, and a type none of them has.
void BM_GetComponentOnSixComponentObjects(benchmark::State& state) {
    engine::Engine e(config());
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        auto& o = e.scene().createObject("Parts");
        o.addComponent<Spinner>();
        o.addComponent<Part1>();
        o.addComponent<Part2>();
        o.addComponent<Part3>();
        o.addComponent<Part4>();
        o.addComponent<Special>();
        objects.push_back(&o);
    }
    size_t found = 0;
    for (auto _ : state)
        for (engine::GameObject* o : objects) {
            found += o->getComponent<Special>() != nullptr;
            found += o->getComponent<Part5>() != nullptr;
            found += o->getComponent<Absent>() != nullptr;
        }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_GetComponentOnSixComponentObjects)->Unit(benchmark::kMicrosecond);

void BM_SpawnAndDespawn1000Pooled(benchmark::State& state) {
    engine::Engine e(config());
    auto& proto = e.scene().createObject("Effect");
    proto.addComponent<Spinner>();
    e.scene().createObject("Spark", &proto.transform());
    proto.setActive(false);
    engine::Pool& pool = e.scene().system<engine::PoolManager>().pool("Pools");
    pool.addTemplate(proto, 1000);
    std::vector<engine::GameObject*> live(1000);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) live[i] = pool.spawn(proto, {float(i), 0, 0}, glm::quat(1, 0, 0, 0));
        for (auto* o : live) pool.despawn(*o);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SpawnAndDespawn1000Pooled)->Unit(benchmark::kMicrosecond);

}  // namespace
