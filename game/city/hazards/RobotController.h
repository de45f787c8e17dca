#pragma once
// A giant robot in the streets. Standing, it keeps turning to face the player's monster; once
// started it walks the level's shared circuit of waypoints on the navigation mesh, standing 6 s at
// each. The game's code never starts a robot: the template decides with AutoStart (the robot then
// starts when it first becomes active, which for the robots of a level is the match start).
//
// Content (with a NavMeshAgent): {"type": "RobotController", "AutoStart": true}
#include <glm/glm.hpp>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class NavMeshAgent;
}

class RobotController : public Tavrik::MonoBase {
public:
    // Two waits of 3 s before each walk.
    static constexpr float WaitSeconds = 3.0f;
    static constexpr float ArriveDistance = 0.1f;
    static constexpr float OverWaypoint = 0.3f;

    bool AutoStart = false;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void StartGame();

    bool IsRun() const { return _isRun; }
    glm::vec3 NextPoint() const { return _nextPoint; }

private:
    engine::Routine PatrolRoutine();
    void faceMonster();

    engine::Ref<engine::NavMeshAgent> _agent;
    glm::vec3 _nextPoint{0.0f};
    bool _isRun = false;
};
