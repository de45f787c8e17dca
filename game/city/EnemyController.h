#pragma once
// One citizen of the crowd. Spawned standing from the pool, set running when the match starts, it
// wanders over the navigation mesh, runs from the player's monster when it comes close, and is
// replaced by a new citizen the moment it is eaten, so the crowd keeps its size.
//
// Content: {"type": "EnemyController", "Id": 3, "AnimatorType": "BakedMesh", "Count": 1, "Speed": 1.4,
//           "RadiusMovement": 15, "DistanceForFlee": 12, "MultiplierFlee": 1.5}
#include <string>

#include <glm/glm.hpp>

#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class NavMeshAgent;
class Animator;
class CrowdAnimator;
}  // namespace engine

class EnemyController : public Tavrik::MonoBase {
public:
    int Id = 0;  // citizen kind; informative only
    GameEnum::EnemyAnimatorType AnimatorType = GameEnum::EnemyAnimatorType::BakedMesh;
    int Count = 1;                 // how many citizens one meal of this one counts as
    float Speed = 1.0f;            // agent speed while running
    float RadiusMovement = 10.0f;  // radius of the random wander target
    float DistanceForFlee = 8.0f;  // flees while the player's monster is closer than this
    float MultiplierFlee = 2.0f;   // flight length as a multiple of monster -> citizen

    // Eaten or frozen: monsters skip citizens with this flag.
    bool IsDeath = false;
    // Running away from the player's monster right now.
    bool IsFlee = false;
    // Key of this life of the citizen, renewed on every Run.
    std::string CodeId;

    void onEnable() override;
    void onDisable() override;

    void Run();
    void Idle();
    // Eaten or killed: counts once, spawns the bite effect and the replacement citizen.
    void Death();
    // End-of-match freeze: no more moves, the animation keeps playing.
    void Static();
    void SetDestination(glm::vec3 target);
    // 0 idle, 1 run; the switch happens 0.05 s later and only the last request wins.
    void PlayAnimation(int index);
    void InitAnimator();
    glm::vec3 RandomNavMeshLocation(float radius);

    engine::NavMeshAgent* Agent() const;
    bool IsRunning() const;  // wander and flee routines alive

private:
    // Scheduled routines belong to no object, so they hold a weak reference and stop when it is gone.
    static engine::Routine RunRoutine(engine::Ref<EnemyController> self);
    static engine::Routine FleeRoutine(engine::Ref<EnemyController> self);
    void killRoutines();
    void applyAnimation(int index);
    // The navigation agent, when the citizen has one.
    void fetchAgent();
    void agentResume();
    void agentStop();
    void agentSetSpeed(float speed);
    void agentSetDestination(glm::vec3 target);
    bool sampleNavMesh(glm::vec3 candidate, float radius, glm::vec3& out) const;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::CrowdAnimator> _meshAnim;
    engine::Ref<engine::Animator> _anim;
    engine::Scheduler::Handle _runHandle;
    engine::Scheduler::Handle _fleeHandle;
};
