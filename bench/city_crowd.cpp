// One frame of a running crowd of 100, 300 and 1,000 citizens in a city of 200 buildings, and the
// cost of one meal (death, bite effect, replacement spawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "core/PoolUtils.h"
#include "core/Tags.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "play/PoolConstants.h"

namespace {

// The building loop picks from this list with i % 6, so its length and that 6 must change
// together. Over 200 buildings the first two kinds are placed 34 times and the other four 33
// times.
const char* const kBuildings[] = {"City/House_Small_Red",   "City/Shop_Bakery",     "City/Office_Low",
                                  "City/House_Large_Green", "City/Apartment_Block", "City/Tower_Glass"};
// Each path is used twice: the pool registers the template under the part after the slash, while
// the spawner's EnemyList gets the full path. The 5 in the preload sum is the length of this list.
const char* const kCitizens[] = {"City/Citizen_Worker", "City/Citizen_Office", "City/Citizen_Kid",
                                 "City/Citizen_Lady", "City/Citizen_Tourist"};
const char* const kEffects[] = {"Effects/Pool_Enemy_Bited", "Effects/Pool_Enemy_Bited_NoBlood"};

// A city block grid: 200 buildings on 18-unit lots with the navigation mesh around them, a spawn
// point at every crossing, the player's monster in the middle, and a spawner with the citizen kinds.
struct City {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "chomp_bench_city";
    std::unique_ptr<engine::Engine> engine;
    // Not owned: it points at the component on the Level object, so it is valid only until the
    // engine is reset.
    LevelSpawnEnemy* spawner = nullptr;

    explicit City(int citizens) {
        engine::Log::setQuiet(true);
        std::filesystem::create_directories(data);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((data / "prefs.db").string()));
        engine =
            std::make_unique<engine::Engine>(engine::EngineConfig{CHOMP_CONTENT_DIR, data.string(), 1, true});
        engine::Scene& scene = engine->scene();
        engine::Pool& pool = scene.system<engine::PoolManager>().pool(Tavrik::PoolUtils::POOL_KEY);
        // Registers a template in the shared pool under its bare name, so "City/Citizen_Kid"
        // becomes "Citizen_Kid". A path without a slash keeps its whole name, because npos + 1
        // wraps to 0.
        auto add = [&](const std::string& path, int preload) {
            pool.addTemplate(path.substr(path.rfind('/') + 1), engine->resources().loadTemplate(path),
                             preload);
        };
        // An even share per kind plus two spare: 100 citizens preload 22 of each kind, 110 in all,
        // and 1,000 preload 202 of each.
        for (const char* c : kCitizens) add(c, citizens / 5 + 2);
        for (const char* fx : kEffects) add(fx, 4);

        for (int i = 0; i < 200; ++i) {
            auto tmpl = engine->resources().loadTemplate(kBuildings[i % 6]);
            engine::GameObject& b = scene.instantiate(*tmpl);
            // Twenty columns by ten rows, centred on the origin: building 0 stands at (-171, -81)
            // and building 199 at (171, 81).
            b.transform().setPosition({(i % 20) * 18.0f - 171.0f, 0.0f, (i / 20) * 18.0f - 81.0f});
        }
        // The ground the citizens walk on, and the mesh around the buildings.
        scene.system<engine::PhysicsWorld>();  // loads the layer names
        engine::GameObject& ground = scene.createObject("Ground");
        ground.setLayer(engine::Layers::index("Ground"));
        // The box is one unit high, so lowering it by half puts its top at height 0, where the
        // buildings and spawn points stand.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({400.0f, 1.0f, 220.0f});
        engine::NavMeshSettings settings;
        settings.cellSize = 0.3f;
        settings.walkableLayers = engine::LayerMask::named({"Ground"});
        settings.obstacleLayers = engine::LayerMask::named({"Building"});
        // Comes after the buildings and the ground are placed, since the mesh is built from the
        // objects on those two layers.
        scene.system<engine::NavigationSystem>().build(settings);

        engine::GameObject& dino = scene.createObject("Dino");
        dino.setTag(Tags::Player);

        // Stays open to the end of the constructor, so the spawner's fields are filled in while
        // the scope still holds.
        engine::Scene::ConstructionScope building(scene);
        engine::GameObject& level = scene.createObject("Level");
        engine::GameObject& points = scene.createObject("SpawnPoints", &level.transform());
        // 21 by 11 gives 231 points, from (-180, -90) to (180, 90). They sit half a lot, 9 units,
        // off the building centres on both axes.
        for (int x = 0; x < 21; ++x)
            for (int z = 0; z < 11; ++z)
                scene.createObject("Point", &points.transform())
                    .transform()
                    .setPosition({x * 18.0f - 180.0f, 0.0f, z * 18.0f - 90.0f});
        spawner = &level.addComponent<LevelSpawnEnemy>();
        spawner->MaxEnemy = citizens;
        spawner->Content = &points.transform();
        for (const char* c : kCitizens) spawner->EnemyList.push_back({c});
    }
    void start() {
        spawner->Init();
        spawner->StartSpawn();
        spawner->StartMoveEnemy();
        for (int i = 0; i < 120; ++i) engine->tick(1.0f / 60.0f);  // warm: routines spread out, pools full
    }
    // The engine goes first, while the preferences store and the data directory it was given still
    // exist.
    ~City() {
        engine.reset();
        engine::Prefs::install(nullptr);
        std::filesystem::remove_all(data);
    }
};

void BM_CrowdFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    city.start();
    for (auto _ : state) city.engine->tick(1.0f / 60.0f);
    // Counts citizen-frames, so rates compare across crowd sizes: 60 iterations with 300 citizens
    // make 18,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdFrame)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_MealAndReplacement(benchmark::State& state) {
    City city(100);
    city.start();
    for (auto _ : state) {
        // Only this call is timed. front() needs a citizen in the list on each pass, so the crowd
        // must not run out between meals.
        city.spawner->Enemies().front()->Death();
        state.PauseTiming();
        city.engine->tick(1.0f / 60.0f);  // the bite effect and the pool's bookkeeping settle
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MealAndReplacement)->Unit(benchmark::kMicrosecond);

}  // namespace
