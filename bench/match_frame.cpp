// Headless campaign matches: one frame of level 1 with its own crowd and rivals, then the same city
// with 100 to 10,000 citizens (the cost should grow in step with the crowd); the load of a level or a
// multiplayer map up to its first frames (the navigation mesh is made there); a whole three-minute
// match at level 20; and one frame of a multiplayer match of ten on each map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "BenchMatch.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"
#include "match/GameManager.h"
#include "match/missions/LevelGameType.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"

namespace {

void BM_MatchFrame(benchmark::State& state) {
    BenchMatch m(1, static_cast<int>(state.range(0)));
    // The level's mission put out of reach: a big crowd feeds the bot its target within the warm-up
    // frames, and the frames after a win are not play.
    if (auto* mission = m.eng->scene().findObjectOfType<LevelGameType>(true)) mission->MaxValue = 1 << 30;
    // And the monster kept at its size: in a crowd packed this tight (thousands on the level's 44 spawn
    // points) its first big bites would grow it without end, until it eats the whole crowd and all
    // its replacements every frame, which no match does and which is no measure of the crowd.
    if (const GameManager* gm = GameManager::Find())
        if (DinoController* dino = gm->Dino.get())
            if (auto* profile = dino->gameObject().getComponent<DinoProfile>())
                profile->LevelDinoConfig.EnemyToNextLevel = 1 << 30;
    m.tick(120);
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    if (auto* nav = m.eng->scene().findSystem<engine::NavigationSystem>())
        state.counters["far"] = nav->farAgentCount();
    state.counters["state"] = static_cast<double>(m.runner->Summary().Outcome == "running");
    // Timed frames must be play: the match neither won nor lost yet, citizens being eaten.
    const GameManager* gm = GameManager::Find();
    state.counters["playing"] = static_cast<double>(gm && gm->State() == MatchState::Playing);
    state.counters["eaten"] = m.runner->Summary().Eaten;
}

// From the runner's set-up (save, scene load) through the first two frames, and the slowest of those.
// A campaign level, or (multiPlayerMap 1 or 2) a multiplayer map.
void levelLoad(benchmark::State& state, int level, int multiPlayerMap) {
    double worstFrameMs = 0.0;
    for (auto _ : state) {
        auto m = std::make_unique<BenchMatch>(level, 0, nullptr, 1e9f, multiPlayerMap);
        for (int i = 0; i < 2; ++i) {
            auto start = std::chrono::steady_clock::now();
            m->tick(1);
            std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
            worstFrameMs = std::max(worstFrameMs, ms.count());
        }
        state.PauseTiming();  // the tear-down is not the load
        m.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstFrameMs;
}

void BM_LevelLoad(benchmark::State& state) {
    levelLoad(state, static_cast<int>(state.range(0)), 0);
}

void BM_MultiPlayerLoad(benchmark::State& state) {
    levelLoad(state, 1, static_cast<int>(state.range(0)));
}

// Three minutes of game time at level 20 (or until the bot wins or loses first).
void BM_WholeMatch(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        BenchMatch m(20, 0, nullptr, 180.0f);
        MatchSummary s = m.runner->Run();
        gameSeconds = s.GameSeconds;
        state.SetLabel(s.Outcome);
    }
    state.counters["game_s"] = gameSeconds;
}

void BM_MultiPlayerFrame(benchmark::State& state) {
    BenchMatch m(1, 0, nullptr, 1e9f, static_cast<int>(state.range(0)));
    m.tick(120);
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["monsters"] = static_cast<double>(RoomManager::Instance().DinoProfiles.size());
    state.counters["citizens"] = LevelSpawnEnemy::Instance().AliveCount();
    state.counters["state"] = static_cast<double>(m.runner->Summary().Outcome == "running");
}

}  // namespace

// 0: the level's own crowd. A fixed count of frames: the bot wins level 1 within some 20 s, and a
// big crowd is gone within a few seconds; the frames timed stay in the running match, crowd whole.
BENCHMARK(BM_MatchFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(10000)
    ->Iterations(60)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLoad)->Arg(1)->Arg(35)->Arg(70)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MultiPlayerLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(1);
// The map: ten monsters, the ranking live, the map's own crowd.
BENCHMARK(BM_MultiPlayerFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
