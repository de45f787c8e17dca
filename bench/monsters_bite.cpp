// One frame of bites: ten monsters from their templates each querying their jaw's sphere in a
// crowd of 100 or 400 citizens spread over the city (nothing close enough to be eaten, so every
// frame costs the same), and the same frame with no crowd for the floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DinoModels.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "monsters/DinoController.h"
#include "monsters/DinoRivalLevelUp.h"
#include "play/LevelDinoConfig.h"
#include "play/UserInfo.h"

namespace {

struct Arena {
    explicit Arena(int citizens) : dir(std::filesystem::temp_directory_path() / "chomp_bench_monsters_bite") {
        engine::Log::setQuiet(true);
        std::filesystem::create_directories(dir);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir / "prefs.db").string()));
        VumSave::Unload();
        VumSave::LoadVumConfig();
        DinoModels::Buy(0);
        engine =
            std::make_unique<engine::Engine>(engine::EngineConfig{CHOMP_CONTENT_DIR, dir.string(), 1, true});
        engine::Scene& s = engine->scene();
        s.system<engine::PhysicsWorld>();
        engine::GameObject& ground = s.createObject("Ground");
        ground.setLayer(engine::Layers::index("Ground"));
        ground.transform().setPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground.addComponent<engine::BoxCollider>().setSize(glm::vec3(600.0f, 1.0f, 600.0f));
        for (int i = 0; i < 10; ++i) {
            auto tmpl = engine->resources().loadTemplate(i == 0 ? "Monsters/Dino_0"
                                                                : "Monsters/Rival_" + std::to_string(i % 6));
            engine::GameObject& o = s.instantiate(*tmpl);
            o.transform().setPosition(glm::vec3((i % 5) * 40.0f - 80.0f, 0.1f, (i / 5) * 40.0f - 20.0f));
            o.getComponent<DinoController>()->Init(UserInfo{i, "M", ""}, LevelDinoConfig{i, -1, 10});
            // No simulated meals: every frame should cost the same.
            if (auto* meals = o.getComponent<DinoRivalLevelUp>()) meals->setEnabled(false);
        }
        for (int i = 0; i < citizens; ++i) {
            engine::GameObject& c = s.createObject("Citizen");
            c.setTag("Enemy");
            c.setLayer(engine::Layers::index("Citizen"));
            // On a grid between the monsters' spots, at least 10 units from any jaw.
            c.transform().setPosition(
                glm::vec3((i % 20) * 14.0f - 133.0f, 0.5f, (i / 20) * 14.0f - 130.0f + 7.0f));
            c.addComponent<engine::SphereCollider>().setTrigger(true);
        }
        engine->runFixed(2);
    }
    ~Arena() {
        engine.reset();
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
};

void BM_BiteFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) arena.engine->runFixed(1);
    state.SetItemsProcessed(state.iterations() * 10);  // bites looked up
}
BENCHMARK(BM_BiteFrame)->Arg(0)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
