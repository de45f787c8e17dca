// One frame of a headless multiplayer match (map 1 and map 2: ten monsters, the ranking live) beside
// one of campaign level 1, both with the bot playing, two seconds into the match.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "city/LevelSpawnEnemy.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "match/MatchRunner.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"

namespace {

// Sets up a match in its own folder and store, warms it up for 120 frames, and takes it all down
// again in reverse. The benchmark below builds one per run and times nothing but further ticks.
struct Match {
    // map 0: campaign level 1.
    explicit Match(int map) {
        // The suffix keeps the maps' saves apart: map 2 uses chomp_bench_io_2.
        dir = std::filesystem::temp_directory_path() / ("chomp_bench_io_" + std::to_string(map));
        std::filesystem::create_directories(dir);
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>((dir / "prefs.db").string()));
        // Drops save data already loaded, so the match starts from the store just installed.
        VumSave::Unload();
        VumGame::VumExecute::Reset();
        eng = std::make_unique<engine::Engine>(engine::EngineConfig{CHOMP_CONTENT_DIR, dir.string(), 3, true});
        MatchOptions options;
        options.Level = 1;
        options.MultiPlayerMap = map;
        options.Autoplay = true;
        // Far beyond the run, so the clock does not end the match.
        options.TimeLimit = 1e9f;
        runner = std::make_unique<MatchRunner>(*eng, options);
        for (int i = 0; i < 120; ++i) eng->tick(eng->time().fixedDeltaTime());
    }
    // The runner was built on a reference to the engine, so it must go first. The error_code
    // overload keeps a failed delete from throwing out of the destructor.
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

void BM_MultiPlayerFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    // Read after the loop, so the counters describe the last timed frame; running is 1 if the
    // match was still undecided then, otherwise 0.
    state.counters["monsters"] = static_cast<double>(RoomManager::Instance().DinoProfiles.size());
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    state.counters["running"] = static_cast<double>(m.runner->Summary().Outcome == "running");
}

}  // namespace

// 0: campaign level 1; 1, 2: the multiplayer maps.
BENCHMARK(BM_MultiPlayerFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
