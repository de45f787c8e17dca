// One headless frame of the hazard levels beside level 1's: a flee-bomb level (16) with ten bombs
// hanging in the air over their blinking warnings, and a human-revenge level (36) with its drills,
// aircraft and robots at work.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchMatch.h"
#include "city/hazards/Item_AtomBomb.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "city/hazards/LevelSpawnAtomBomb.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "city/hazards/PlaneController.h"
#include "city/hazards/RobotController.h"
#include "core/PoolUtils.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "play/PoolConstants.h"

namespace {

struct Match : BenchMatch {
    explicit Match(int level) : BenchMatch(level, 0) {
        tick(1);
        // The bot must not end the measurement by dying early.
        if (DinoController* dino = GameManager::Instance().Dino.get()) dino->ItemImmortal(1e6f);
    }
};

template <class T>
double count(engine::Engine& e) {
    return static_cast<double>(e.scene().findObjectsOfType<T>().size());
}

void BM_Level1Frame(benchmark::State& state) {
    Match m(1);
    m.tick(120);
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
}

void BM_FleeBombFrame(benchmark::State& state) {
    Match m(16);
    LevelSpawnAtomBomb::Instance().Stop();
    m.tick(120);
    // Ten bombs held in the air (they do not fall) over their blinking warnings, round the monster.
    const glm::vec3 at = GameManager::Instance().Dino->transform().position();
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 p = at + glm::vec3(-12.0f + 2.5f * static_cast<float>(i), 0.1f, 6.0f);
        auto* w = Tavrik::PoolUtils::Spawn<Item_AtomBomb_Warning>(PoolConstants::AtomBombWarning, p,
                                                                  glm::quat(1, 0, 0, 0));
        if (!w) continue;
        w->Show(5.0f);
    }
    for (Item_AtomBomb* b : m.eng->scene().findObjectsOfType<Item_AtomBomb>()) {
        b->FallAcceleration = b->FallSpeed = 0.0f;
        b->Drop(b->HoleScale());
    }
    m.tick(10);
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["bombs"] = count<Item_AtomBomb>(*m.eng);
}

void BM_HumanRevengeFrame(benchmark::State& state) {
    Match m(36);
    // Past the first drill attack and the robots' first walk.
    m.tick(60 * 12);
    const float dt = m.eng->time().fixedDeltaTime();
    for (auto _ : state) m.eng->tick(dt);
    state.counters["planes"] = count<PlaneController>(*m.eng);
    state.counters["robots"] = count<RobotController>(*m.eng);
}

}  // namespace

BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FleeBombFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HumanRevengeFrame)->Unit(benchmark::kMillisecond);
