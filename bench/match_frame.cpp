// One frame of a headless campaign match: level 1 with its own crowd and rivals, then the same city
// with 300 and 1,000 citizens.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMatch.h"
#include "city/LevelSpawnEnemy.h"
#include "match/GameManager.h"

namespace {

struct Match : BenchMatch {
    explicit Match(int citizens) : BenchMatch(1, "match_" + std::to_string(citizens)) {
        // The crowd is spawned when the match starts (the first frame), at the spawner's size.
        if (citizens > 0) LevelSpawnEnemy::Instance().MaxEnemy = citizens;
        run(120);
    }
};

void BM_MatchFrame(benchmark::State& state) {
    Match m(static_cast<int>(state.range(0)));
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    state.counters["state"] = static_cast<double>(m.runner->Summary().Outcome == "running");
}

}  // namespace

// 0: the level's own crowd (60 on level 1).
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
