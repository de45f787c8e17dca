/*
 * Alternates a robot between standing and walking, with _isRun as the state. While it is false,
 * onUpdate turns the robot to the monster; PatrolRoutine sets it after the waits and sends the
 * agent to _nextPoint. On arrival onUpdate clears it, takes the next waypoint and calls StartGame
 * again, so one first start keeps the cycle going.
 */
#include "city/hazards/RobotController.h"

#include "city/hazards/LevelSpawnRobot.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "monsters/DinoController.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(RobotController, "RobotController") {
    type.field("AutoStart", &RobotController::AutoStart);
    type.method("StartGame", &RobotController::StartGame);
}

namespace {
constexpr const char* kPatrol = "PatrolRoutine";
}

void RobotController::onCreate() {
    MonoBase::onCreate();
    _agent = gameObject().getComponent<engine::NavMeshAgent>();
    // Taken at creation, so the first walk already has a target; without a circuit that target is
    // the robot's own place.
    if (LevelSpawnRobot* circuit = LevelSpawnRobot::Find())
        _nextPoint = circuit->GetNextPoint();
    else
        _nextPoint = transform().position();
}

void RobotController::onStart() {
    if (AutoStart) StartGame();
}

void RobotController::StartGame() {
    // A wait still running is dropped, so calling this again restarts the 6 s instead of adding a
    // second walk.
    stopRoutine(kPatrol);
    startRoutine(kPatrol, PatrolRoutine());
}

engine::Routine RobotController::PatrolRoutine() {
    co_await engine::WaitSeconds{WaitSeconds};
    co_await engine::WaitSeconds{WaitSeconds};
    _isRun = true;
    if (engine::NavMeshAgent* agent = _agent.get()) agent->setDestination(_nextPoint);
}

void RobotController::onUpdate() {
    if (!_isRun) {
        faceMonster();
        return;
    }
    const engine::NavMeshAgent* agent = _agent.get();
    // A robot without an agent skips this test and counts as arrived at once.
    if (agent && agent->remainingDistance() >= ArriveDistance) {
        // The mesh lies a little above the ground the waypoints stand on, and the crowd creeps over
        // the last centimetres: standing over the waypoint counts as there.
        const glm::vec3 d = transform().position() - _nextPoint;
        // Only ground distance counts: 0.2 off on both axes is about 0.28, under 0.3, so it has
        // arrived; 0.4 off on one axis walks on.
        if (glm::length(glm::vec2(d.x, d.z)) >= OverWaypoint) return;
    }
    _isRun = false;
    if (LevelSpawnRobot* circuit = LevelSpawnRobot::Find()) _nextPoint = circuit->GetNextPoint();
    StartGame();
}

void RobotController::faceMonster() {
    MatchHub* match = MatchHub::Find();
    const DinoController* dino = match ? match->Player() : nullptr;
    if (!dino) return;
    engine::Transform& t = transform();
    const glm::vec3 to = dino->transform().position() - t.position();
    const float len = glm::length(to);
    // Straight above or below, or on top of it: no way to face.
    if (len < 1e-4f || glm::length(glm::vec2(to.x, to.z)) < 1e-4f) return;
    t.lookAt(t.position() + to / len);
}
