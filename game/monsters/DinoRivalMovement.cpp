/*
 * Picks where a rival goes each frame and hands it to the navigation agent. A reaction to a
 * lower-level player outranks the citizen target, which is replaced when it is gone or when the
 * retarget routine clears it. Run must come first: it enables the update, starts that routine and
 * looks up the player's profile. Speed changes go through one setter so that the component and the
 * agent agree.
 */
#include "monsters/DinoRivalMovement.h"

#include <cmath>

#include "city/EnemyController.h"
#include "city/LevelSpawnEnemy.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/nav/NavMeshAgent.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(DinoRivalMovement, "DinoRivalMovement") {
    type.inherit<DinoMovement>()
        .field("MultiplierFlee", &DinoRivalMovement::MultiplierFlee)
        .field("DistanceForFlee", &DinoRivalMovement::DistanceForFlee);
}

void DinoRivalMovement::onCreate() {
    DinoMovement::onCreate();
    _agent = gameObject().getComponent<engine::NavMeshAgent>();
    _dinoProfile = gameObject().getComponent<DinoProfile>();
}

void DinoRivalMovement::Run(bool status) {
    _isMovement = status;
    // Only the first Run(true) sets the clock, so a later call does not renew the grace period.
    if (status && _runSince < 0.0f) _runSince = engine::Engine::current().time().time();
    setAnimBool("IsRun", true);  // rivals waiting for the start run on the spot
    findTarget();
    // Looked up only here: if the player's monster does not exist yet, this rival ignores it until
    // Run is called again.
    _mineProfile = DinoProfile::Mine();
    // Each call adds one more re-targeting routine; they clear the target independently.
    startRoutine(RetargetRoutine());
}

void DinoRivalMovement::findTarget() {
    _target = LevelSpawnEnemy::Instance().GetEnemyPosition(transform());
    const EnemyController* citizen =
        _target ? _target->gameObject().getComponent<EnemyController>() : nullptr;
    _targetCodeId = citizen ? citizen->CodeId : std::string();
}

bool DinoRivalMovement::targetGone() const {
    const engine::Transform* target = _target.get();
    if (!target || !target->gameObject().activeInHierarchy()) return true;
    // Citizens are pooled: an eaten one may come straight back elsewhere as its own replacement.
    const EnemyController* citizen = target->gameObject().getComponent<EnemyController>();
    return citizen && (citizen->IsDeath || citizen->CodeId != _targetCodeId);
}

void DinoRivalMovement::onUpdate() {
    const DinoProfile* profile = _dinoProfile.get();
    if (!_isMovement || !profile || profile->IsDeath) return;

    if (targetGone()) findTarget();
    engine::Transform* target = _target.get();

    const glm::vec3 own = transform().position();
    const DinoProfile* mine = _mineProfile.get();
    bool haveDestination = false;
    glm::vec3 destination{0.0f};
    const float react = mine && mine != profile
                            ? reaction(*profile, *mine, glm::distance(own, mine->transform().position()))
                            : 0.0f;
    // The sign sets the direction: with the rival at x 10, the player at x 6 and a factor of -1.5,
    // the goal is 10 + 4 * -1.5 = 4, just past the player; +1.5 gives 16, directly away.
    if (react != 0.0f) {
        // Does not look at whether the player is alive: a frozen or dead player still draws the reaction.
        destination = own + (own - mine->transform().position()) * react;
        haveDestination = true;
    } else if (target) {
        destination = target->position();
        haveDestination = true;
    }
    if (!haveDestination) return;  // the agent keeps its previous destination
    // The path is worked out again only when the goal has really moved.
    const bool moved = !_hasDestination || glm::distance(destination, _destination) > 0.1f;
    _destination = destination;
    _hasDestination = true;
    engine::NavMeshAgent* agent = _agent.get();
    // An agent without a destination is given the goal again even when the goal has not moved.
    if (agent && agent->isActiveAndEnabled() && (moved || !agent->hasDestination()))
        agent->setDestination(destination);
}

float DinoRivalMovement::reaction(const DinoProfile& own, const DinoProfile& player, float distance) const {
    // A player of equal or higher level draws no reaction, so the cases below deal only with a
    // stronger rival.
    if (player.CurrentLevel >= own.CurrentLevel) return 0.0f;
    if (GameSave::GameMode != GameEnum::GameMode::MultiPlayer)
        return distance < DistanceForFlee ? MultiplierFlee : 0.0f;
    const double now = engine::Engine::current().time().time();
    const float played = _runSince < 0.0f ? 0.0f : static_cast<float>(now - static_cast<double>(_runSince));
    // The absolute value turns a hunting factor into one that keeps away: with the defaults -1
    // becomes 1, and the reach grows from 8 to 16 units.
    if (played < MultiPlayerGraceSeconds)
        return distance < DistanceForFlee * MultiPlayerGraceReach ? std::abs(MultiplierFlee) : 0.0f;
    // With a lead of 2, a level 5 rival reacts to a level 3 player but ignores a level 4 one.
    return distance < DistanceForFlee && own.CurrentLevel - player.CurrentLevel >= MultiPlayerHuntLead
               ? MultiplierFlee
               : 0.0f;
}

engine::Routine DinoRivalMovement::RetargetRoutine() {
    while (true) {
        co_await engine::WaitSeconds{engine::Engine::current().random().range(5.0f, 10.0f)};
        // Clearing is enough: the next active onUpdate finds the target gone and searches again.
        _target = nullptr;
    }
}

void DinoRivalMovement::applySpeed(float speed) {
    SpeedMovement = speed;
    if (engine::NavMeshAgent* agent = _agent.get()) agent->setSpeed(speed);
}

void DinoRivalMovement::InitSpeed(float speed) {
    // Unlike the temporary changes, this also sets the base they are measured from and return to.
    beginSpeed = speed;
    applySpeed(speed);
}

void DinoRivalMovement::SetSpeedMovementByPercent(int percent, float time) {
    applySpeed(beginSpeed + static_cast<float>(percent) / 100.0f * beginSpeed);
    // Timers are not restarted as they are for the player: with 5 and 3 second changes begun
    // together, the speed returns to beginSpeed after 3.
    if (time > 0.0f) startRoutine(ResetSpeedRoutine(time));
}

void DinoRivalMovement::SetSpeedMovementDirect(float speed, float time) {
    applySpeed(speed);
    if (time > 0.0f) startRoutine(ResetSpeedRoutine(time));
}

engine::Routine DinoRivalMovement::ResetSpeedRoutine(float time) {
    co_await engine::WaitSeconds{time};
    applySpeed(beginSpeed);
}

void DinoRivalMovement::Stop(bool status) {
    engine::NavMeshAgent* agent = _agent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->setStopped(status);
}

void DinoRivalMovement::MoveTween(glm::vec3 position) {
    engine::tween::move(transform(), position, 0.3f);
}
