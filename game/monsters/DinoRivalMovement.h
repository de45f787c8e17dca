#pragma once
// Drives a rival monster with its navigation agent: it heads for the nearest living citizen, drops
// its target every 5 to 10 seconds, and reacts to the player's monster when it comes within
// DistanceForFlee and is of lower level (a negative MultiplierFlee closes in, a positive one keeps away).
// A multiplayer match gives the player a fair start: for its first two minutes a stronger rival keeps
// away from the player instead, and after them it hunts only a player well below it.
//
// Content: {"type": "DinoRivalMovement", "SpeedMovement": 4, "MultiplierFlee": -1.5, "DistanceForFlee": 9}
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "monsters/DinoMovement.h"

namespace engine {
class NavMeshAgent;
}
class DinoProfile;

class DinoRivalMovement : public DinoMovement {
public:
    float MultiplierFlee = -1.0f;
    float DistanceForFlee = 8.0f;

    // Multiplayer: seconds of the match in which a stronger rival keeps away from the player, from
    // this many times DistanceForFlee (a rival feeding in a crowd next to the player bites it in
    // passing), and how many levels above the player a rival must be to hunt it afterwards.
    static constexpr float MultiPlayerGraceSeconds = 120.0f;
    static constexpr float MultiPlayerGraceReach = 2.0f;
    static constexpr int MultiPlayerHuntLead = 2;

    void onCreate() override;
    void onUpdate() override;

    // Starts the rival's behaviour; status says whether it moves yet (it runs on the spot otherwise).
    void Run(bool status);

    void InitSpeed(float speed) override;
    void SetSpeedMovementByPercent(int percent, float time) override;
    void SetSpeedMovementDirect(float speed, float time) override;
    void Stop(bool status) override;
    void MoveTween(glm::vec3 position) override;

    engine::Transform* Target() const { return _target.get(); }
    bool IsRunning() const { return _isMovement; }
    // Where the rival is heading; none until a destination was given.
    bool HasDestination() const { return _hasDestination; }
    glm::vec3 Destination() const { return _destination; }

private:
    engine::Routine RetargetRoutine();
    engine::Routine ResetSpeedRoutine(float time);
    void applySpeed(float speed);
    void findTarget();
    bool targetGone() const;
    // The scale of the reaction to a weaker player near by (see MultiplierFlee); 0: none.
    float reaction(const DinoProfile& own, const DinoProfile& player, float distance) const;

    engine::Ref<engine::NavMeshAgent> _agent;
    bool _isMovement = false;
    float _runSince = -1.0f;  // game time of the first Run(true)
    engine::Ref<engine::Transform> _target;
    std::string _targetCodeId;  // which life of the pooled citizen it chases
    engine::Ref<DinoProfile> _dinoProfile;
    engine::Ref<DinoProfile> _mineProfile;
    bool _hasDestination = false;
    glm::vec3 _destination{0.0f};
};
