// The cost of one meal on a monster's profile with the subscribers a match gives it (display,
// missions, quests, ranking, camera, bite, head label), and of the event hub on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/DinoCallback.h"
#include "data/DinoModels.h"
#include "data/VumSave.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "monsters/DinoProfile.h"
#include "play/LevelDinoConfig.h"
#include "play/UserInfo.h"

namespace {

void BM_Meal(benchmark::State& state) {
    engine::Log::setQuiet(true);
    engine::Engine engine({CHOMP_CONTENT_DIR, "", 1, true});
    engine::GameObject& o = engine.scene().createObject("Player");
    DinoProfile& p = o.addComponent<DinoProfile>();
    p.SetUserInfo(UserInfo{1, "Rex", ""}, LevelDinoConfig{1, -1, 25}, 0);
    int sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        p.OnTotalEnemyCallback.Add(
            [&sink](int total, int toNext, const LevelDinoConfig&) { sink += total + toNext; });
        p.OnKillEnemyCallback.Add([&sink](bool, int count) { sink += count; });
        p.OnLevelCallback.Add([&sink](int level) { sink += level; });
    }
    for (auto _ : state) {
        p.UpdateTotalEnemy(1);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_Meal)->Arg(0)->Arg(8)->Arg(32);

void BM_CallbackInvoke(benchmark::State& state) {
    DinoCallback<int> event;
    int sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) event.Add([&sink](int v) { sink += v; });
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_CallbackInvoke)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
