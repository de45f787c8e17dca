// One frame of a headless campaign match: level 1 with its own crowd and rivals, then the same city
// with 300 and 1,000 citizens; beside it one frame of a multiplayer match of ten on each map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "city/LevelSpawnEnemy.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "match/GameManager.h"
#include "match/MatchRunner.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"

namespace {

struct Match {
    // map 0: campaign level 1; 1, 2: a multiplayer match on that map.
    explicit Match(int citizens, int map = 0) {
        dir = std::filesystem::temp_directory_path() /
              ("chomp_bench_match_" + std::to_string(citizens) + "_" + std::to_string(map));
        std::filesystem::create_directories(dir);
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir / "prefs.db").string()));
        VumSave::Unload();
        VumGame::VumExecute::Reset();
        eng =
            std::make_unique<engine::Engine>(engine::EngineConfig{CHOMP_CONTENT_DIR, dir.string(), 3, true});
        MatchOptions options;
        options.Level = 1;
        options.MultiPlayerMap = map;
        options.Autoplay = true;
        options.TimeLimit = 1e9f;
        runner = std::make_unique<MatchRunner>(*eng, options);
        // The crowd is spawned when the match starts (the first frame), at the spawner's size.
        if (citizens > 0) LevelSpawnEnemy::Instance().MaxEnemy = citizens;
        for (int i = 0; i < 120; ++i) eng->tick(eng->time().fixedDeltaTime());
    }
    ~Match() {
        runner.reset();
        eng.reset();
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<MatchRunner> runner;
};

void BM_MatchFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    state.counters["state"] = static_cast<double>(m.runner->Summary().Outcome == "running");
}

void BM_MultiPlayerFrame(benchmark::State& state) {
    Match m(0, static_cast<int>(state.range(0)));
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["monsters"] = static_cast<double>(RoomManager::Instance().DinoProfiles.size());
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    state.counters["state"] = static_cast<double>(m.runner->Summary().Outcome == "running");
}

}  // namespace

// The map: ten monsters, the ranking live, the map's own crowd.
BENCHMARK(BM_MultiPlayerFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// 0: the level's own crowd (60 on level 1).
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
