/*
 * Steers one pooled citizen with two scheduled coroutines that share its navigation agent and the
 * IsFlee flag. One picks a new wander target every few seconds; the other measures the distance to
 * the player's monster and, while it is close, sends the agent away and makes the wander skip its
 * turns. Run starts both; Death, Static and onDisable stop them. Death also returns the object to
 * the pool and asks LevelSpawnEnemy for a replacement, whose spawn leads back to Run.
 */
#include "city/EnemyController.h"

#include "city/CityRandom.h"
#include "city/LevelSpawnEnemy.h"
#include "core/PoolUtils.h"
#include "data/GameSave.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CrowdAnimator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(EnemyController, "EnemyController") {
    type.field("Id", &EnemyController::Id)
        .field("AnimatorType", &EnemyController::AnimatorType)
        .field("Count", &EnemyController::Count)
        .field("Speed", &EnemyController::Speed)
        .field("RadiusMovement", &EnemyController::RadiusMovement)
        .field("DistanceForFlee", &EnemyController::DistanceForFlee)
        .field("MultiplierFlee", &EnemyController::MultiplierFlee);
}

namespace {
constexpr const char* kAnimationRoutine = "PlayAnimation";
constexpr float kAnimationDelay = 0.05f;
// Both the delay before the first wander target and the period of the flee check.
constexpr float kTick = 0.1f;
constexpr uint32_t kWalkableArea = 1;  // navigation area mask 1: the walkable area
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Alive, in the scene and not eaten or frozen: the routines keep going only for such a citizen.
EnemyController* living(const engine::Ref<EnemyController>& self) {
    EnemyController* e = self.get();
    return e && !e->IsDeath && e->gameObject().activeInHierarchy() ? e : nullptr;
}
}  // namespace

void EnemyController::onEnable() {
    // Taken again from the pool: able to move, whatever the last life left behind.
    IsFlee = false;
    agentResume();
}

void EnemyController::onDisable() {
    // Back in the pool (or gone): nothing may steer this object any more.
    killRoutines();
}

// Looks up only the animator that AnimatorType names and keeps it, so the repeated calls from Run
// and Idle cost no second search.
void EnemyController::InitAnimator() {
    if (!_meshAnim && AnimatorType == GameEnum::EnemyAnimatorType::BakedMesh)
        _meshAnim = gameObject().getComponentInChildren<engine::CrowdAnimator>(true);
    if (!_anim && AnimatorType == GameEnum::EnemyAnimatorType::StateMachine)
        _anim = gameObject().getComponentInChildren<engine::Animator>(true);
}

void EnemyController::Run() {
    fetchAgent();
    InitAnimator();
    CodeId = CityRandom::NewGuid(engine().random());
    // Must be false before the routines start, since living() ends them for a citizen marked dead.
    IsDeath = false;
    agentSetSpeed(Speed);
    PlayAnimation(static_cast<int>(GameEnum::EnemyAnimation::Run));
    // A second Run would otherwise leave the earlier pair of routines steering the same agent.
    killRoutines();
    engine::Scheduler& scheduler = engine().scheduler();
    engine::Ref<EnemyController> self(this);
    _runHandle = scheduler.start(RunRoutine(self));
    _fleeHandle = scheduler.start(FleeRoutine(self));
}

void EnemyController::Idle() {
    InitAnimator();
    IsDeath = false;
    // A citizen that never ran still needs a key of its own, or removing it could remove another.
    if (CodeId.empty()) CodeId = CityRandom::NewGuid(engine().random());
    PlayAnimation(static_cast<int>(GameEnum::EnemyAnimation::Idle));
}

void EnemyController::Death() {
    if (IsDeath) return;  // eaten once
    IsDeath = true;
    killRoutines();
    agentStop();
    engine::Transform& t = transform();
    // The position is read before the despawn, while the citizen still stands where it was eaten.
    Tavrik::PoolUtils::Spawn(PoolConstants::GetEnemyBite(), t.position(), kNoTurn);
    Tavrik::PoolUtils::Despawn(&t);
    LevelSpawnEnemy& spawner = LevelSpawnEnemy::Instance();
    // CodeId is read after the despawn, so this relies on the pool keeping the object alive.
    spawner.RemoveEnemyFromList(CodeId);
    // In multiplayer the replacement always starts from the near points when there is a player's
    // monster; otherwise SpawnSingle draws between near and all points. Passing false makes it run
    // at once.
    if (GameSave::GameMode == GameEnum::GameMode::MultiPlayer)
        spawner.SpawnSingleNear();
    else
        spawner.SpawnSingle(false);
}

// The citizen stays in the scene and in the spawner's list. With IsDeath set, a later Death
// returns at once, so no bite effect or replacement follows.
void EnemyController::Static() {
    IsDeath = true;
    agentStop();
    killRoutines();
}

void EnemyController::SetDestination(glm::vec3 target) {
    if (IsDeath) return;
    agentSetDestination(target);
}

bool EnemyController::IsRunning() const {
    engine::Scheduler& scheduler = engine().scheduler();
    // One live routine is enough for true.
    return scheduler.isRunning(_runHandle) || scheduler.isRunning(_fleeHandle);
}

void EnemyController::killRoutines() {
    // With no current engine there is no scheduler to ask, and the handles are left as they are.
    engine::Engine* e = engine::Engine::currentOrNull();
    if (!e) return;
    if (_runHandle) e->scheduler().kill(_runHandle);
    if (_fleeHandle) e->scheduler().kill(_fleeHandle);
    _runHandle = {};
    _fleeHandle = {};
}

void EnemyController::PlayAnimation(int index) {
    if (AnimatorType == GameEnum::EnemyAnimatorType::None) return;
    // Stopped before the active check, so an inactive citizen also drops its pending switch.
    stopRoutine(kAnimationRoutine);
    if (!gameObject().activeInHierarchy()) return;
    engine::Ref<EnemyController> self(this);
    // The lambda captures nothing: its parameters are copied into the coroutine frame, while
    // captures would die with the temporary lambda at the first wait.
    startRoutine(kAnimationRoutine, [](engine::Ref<EnemyController> target, int clip) -> engine::Routine {
        co_await engine::WaitSeconds{kAnimationDelay};
        if (EnemyController* e = target.get()) e->applyAnimation(clip);
    }(self, index));
}

void EnemyController::applyAnimation(int index) {
    switch (AnimatorType) {
        case GameEnum::EnemyAnimatorType::BakedMesh:
            if (engine::CrowdAnimator* crowd = _meshAnim.get()) crowd->play(index);
            break;
        case GameEnum::EnemyAnimatorType::StateMachine:
            // The baked crowd takes the index as it is, but here any index other than 0 plays Run.
            if (engine::Animator* anim = _anim.get()) anim->play(index != 0 ? "Run" : "Idle");
            break;
        case GameEnum::EnemyAnimatorType::None:
            break;
    }
}

glm::vec3 EnemyController::RandomNavMeshLocation(float radius) {
    engine::Random& random = engine().random();
    int r = random.range(0, 100);
    // The upper bound of range is exclusive, so rolls 61 to 99, 39 in 100, head for the monster.
    // Without a monster those rolls fall through to the wander below.
    if (r >= 61) {
        // Toward the player's monster, off the mesh on purpose: the crowd drifts to the monster.
        if (engine::Transform* player = LevelSpawnEnemy::PlayerTransform()) {
            // Scattered around the monster on its own level: a point high above the street is too
            // far from the mesh for the agent to head for.
            glm::vec3 target = player->position() + CityRandom::InsideUnitSphere(random) * radius;
            target.y = player->position().y;
            return target;
        }
    }
    glm::vec3 candidate = transform().position() + CityRandom::InsideUnitSphere(random) * radius;
    glm::vec3 onMesh;
    if (sampleNavMesh(candidate, radius, onMesh)) return onMesh;
    // With no mesh or no hit the result is the world origin, which RunRoutine passes on like any
    // other target.
    return glm::vec3(0.0f);
}

engine::Routine EnemyController::RunRoutine(engine::Ref<EnemyController> self) {
    co_await engine::WaitSeconds{kTick};
    if (EnemyController* e = living(self)) e->SetDestination(e->RandomNavMeshLocation(e->RadiusMovement));
    for (;;) {
        // Drawn anew for each turn, so citizens started together drift out of step.
        float wait = engine::Engine::current().random().range(2.0f, 5.0f);
        co_await engine::WaitSeconds{wait};
        // Resolved again after the wait, because the citizen may have been eaten or destroyed
        // meanwhile.
        EnemyController* e = living(self);
        if (!e) co_return;
        if (!e->IsFlee) e->SetDestination(e->RandomNavMeshLocation(e->RadiusMovement));
    }
}

engine::Routine EnemyController::FleeRoutine(engine::Ref<EnemyController> self) {
    for (;;) {
        co_await engine::WaitSeconds{kTick};
        EnemyController* e = living(self);
        if (!e) co_return;
        engine::Transform* player = LevelSpawnEnemy::PlayerTransform();
        if (!player) {
            // Cleared so that wandering resumes; the routine keeps polling in case a monster
            // appears.
            e->IsFlee = false;
            continue;
        }
        glm::vec3 p = e->transform().position();
        glm::vec3 d = player->position();
        if (glm::distance(p, d) < e->DistanceForFlee) {
            e->IsFlee = true;
            // With the monster at x = 0, the citizen at x = 4 and a multiplier of 1.5, the target
            // is 4 + 4 * 1.5 = 10. The flight shortens as the monster gets closer, and this target
            // stands after the flight ends until the next wander turn.
            e->agentSetDestination(p + (p - d) * e->MultiplierFlee);
        } else {
            e->IsFlee = false;
        }
    }
}

engine::NavMeshAgent* EnemyController::Agent() const {
    return _agent.get();
}

void EnemyController::fetchAgent() {
    if (!_agent) _agent = gameObject().getComponent<engine::NavMeshAgent>();
}

void EnemyController::agentResume() {
    // onEnable can come before the first Run, when no agent has been fetched yet.
    fetchAgent();
    if (engine::NavMeshAgent* agent = _agent.get()) agent->setStopped(false);
}

void EnemyController::agentStop() {
    if (engine::NavMeshAgent* agent = _agent.get()) agent->setStopped(true);
}

void EnemyController::agentSetSpeed(float speed) {
    if (engine::NavMeshAgent* agent = _agent.get()) agent->setSpeed(speed);
}

void EnemyController::agentSetDestination(glm::vec3 target) {
    // A missing or disabled agent drops the target silently.
    if (engine::NavMeshAgent* agent = _agent.get(); agent && agent->isActiveAndEnabled())
        agent->setDestination(target);
}

// Writes out only when it returns true.
bool EnemyController::sampleNavMesh(glm::vec3 candidate, float radius, glm::vec3& out) const {
    auto* nav = scene().findSystem<engine::NavigationSystem>();
    if (!nav || !nav->hasNavMesh()) return false;
    std::optional<engine::NavMeshHit> hit = nav->samplePosition(candidate, radius, kWalkableArea);
    if (!hit) return false;
    out = hit->position;
    return true;
}
