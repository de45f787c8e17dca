// The city's crowd: building the navigation mesh of a city of 200 box buildings, one crowd update
// and one physics step with 100, 300 and 1,000 walking agents (each with a collider, as citizens
// have), the whole frame of both, and rebuilding the tile of a smashed building.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

engine::EngineConfig config() {
    return {CHOMP_CONTENT_DIR, std::filesystem::temp_directory_path().string(), 7, true};
}

engine::GameObject& box(engine::Scene& s, const char* layer, glm::vec3 pos, glm::vec3 size) {
    auto& o = s.createObject(layer);
    o.setLayer(engine::Layers::index(layer));
    o.transform().setPosition(pos);
    o.addComponent<engine::BoxCollider>().setSize(size);
    return o;
}

// 200 buildings on a 20 x 10 grid of 24 m blocks, with streets between them.
struct City {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(config());
    engine::Scene& s = engine->scene();
    engine::PhysicsWorld& physics = s.system<engine::PhysicsWorld>();
    engine::NavigationSystem& nav = s.system<engine::NavigationSystem>();
    std::vector<engine::GameObject*> buildings;
    std::vector<engine::NavMeshAgent*> agents;

    City() {
        engine::Log::setQuiet(true);
        box(s, "Ground", {0, -0.5f, 0}, {500, 1, 260});
        engine::Random& rnd = engine->random();
        for (int i = 0; i < 200; ++i) {
            float x = -228.0f + float(i % 20) * 24.0f, z = -108.0f + float(i / 20) * 24.0f;
            glm::vec3 size(rnd.range(8.0f, 14.0f), rnd.range(8.0f, 40.0f), rnd.range(8.0f, 14.0f));
            buildings.push_back(&box(s, "Building", {x, size.y * 0.5f, z}, size));
        }
    }
    engine::NavMeshSettings settings() const {
        engine::NavMeshSettings st;
        st.agentRadius = 0.5f;
        st.cellSize = 0.3f;
        st.tileSize = 64;
        st.walkableLayers = engine::LayerMask::named({"Ground"});
        st.obstacleLayers = engine::LayerMask::named({"Building"});
        return st;
    }
    glm::vec3 street(engine::Random& rnd) {
        // The streets run between the blocks: x or z on a block edge.
        float x = -240.0f + float(rnd.range(0, 21)) * 24.0f, z = rnd.range(-120.0f, 120.0f);
        return rnd.chance(0.5f)
                   ? glm::vec3(x, 0, z)
                   : glm::vec3(rnd.range(-240.0f, 240.0f), 0, -120.0f + float(rnd.range(0, 11)) * 24.0f);
    }
    void addAgents(int n, int avoidance = 1) {
        engine::Random& rnd = engine->random();
        for (int i = 0; i < n; ++i) {
            auto& o = s.createObject("Citizen");
            o.setLayer(engine::Layers::index("Citizen"));
            o.transform().setPosition(street(rnd));
            auto& cap = o.addComponent<engine::CapsuleCollider>();
            cap.setRadius(0.4f);
            cap.setHeight(1.8f);
            cap.setCenter({0, 0.9f, 0});
            auto& a = o.addComponent<engine::NavMeshAgent>();
            a.setAvoidanceQuality(avoidance);
            agents.push_back(&a);
        }
    }
    // Citizens wander: a fresh destination near them every few seconds (as the game's do).
    void wander(int frame) {
        engine::Random& rnd = engine->random();
        for (size_t i = 0; i < agents.size(); ++i) {
            if ((frame + int(i) * 7) % 180 != 0) continue;
            glm::vec3 p = agents[i]->transform().position();
            glm::vec3 target = p + glm::vec3(rnd.range(-15.0f, 15.0f), 0, rnd.range(-15.0f, 15.0f));
            if (auto hit = nav.samplePosition(target, 15.0f)) agents[i]->setDestination(hit->position);
        }
    }
};

void BM_NavBuildCity(benchmark::State& state) {
    City city;
    for (auto _ : state) benchmark::DoNotOptimize(city.nav.build(city.settings()));
    state.counters["polygons"] = city.nav.lastBuild().polygons;
    state.counters["tiles"] = city.nav.lastBuild().tiles;
}
BENCHMARK(BM_NavBuildCity)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Crowd : City {
    int frame = 0;
    explicit Crowd(int n, int avoidance = 1) {
        nav.build(settings());
        addAgents(n, avoidance);
        for (int i = 0; i < 120; ++i) step();  // paths found, everyone walking
    }
    void step() {
        wander(frame++);
        engine->tick(1.0f / 60.0f);
    }
};

// Second argument: the agents' avoidance quality (0 cheapest, 1 the default).
void BM_CrowdUpdate(benchmark::State& state) {
    Crowd c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        c.wander(c.frame++);
        state.ResumeTiming();
        c.nav.onFrame(engine::FramePhase::Navigation);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdUpdate)->ArgsProduct({{100, 300, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithAgents(benchmark::State& state) {
    Crowd c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.wander(c.frame++);
        c.nav.onFrame(engine::FramePhase::Navigation);  // the agents move their colliders
        state.ResumeTiming();
        c.physics.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStepWithAgents)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole headless frame: hooks, physics step, crowd update, sweep.
void BM_FrameWithAgents(benchmark::State& state) {
    Crowd c(static_cast<int>(state.range(0)));
    for (auto _ : state) c.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAgents)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A building smashed: its collider goes off and the tiles under it are rebuilt (one per frame).
void BM_NavTileRebuild(benchmark::State& state) {
    City city;
    city.nav.build(city.settings());
    size_t i = 0;
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* b = city.buildings[(i++ * 37) % city.buildings.size()]->getComponent<engine::BoxCollider>();
        b->setEnabled(!b->enabled());
        state.ResumeTiming();
        city.nav.rebuildPendingTiles();
        ++tiles;
    }
    state.SetItemsProcessed(tiles);
}
BENCHMARK(BM_NavTileRebuild)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
