#pragma once
// Footsteps and roars of the player's monster: a footstep sound every Time seconds and a roar every
// few seconds (a whole number drawn from [TimeScreams[0], TimeScreams[1])), both only while it
// moves and lives, with the roar flash on the HUD. It roars once as soon as it is in the city.
// Only the player's movement reports moving, so on a rival it would stay silent after that roar.
// Hidden and shown again (a Godzilla's death and revive), it starts both routines afresh.
//
// Content: {"type": "DinoFootStep", "Time": 0.35, "TimeScreams": [5, 8]}
#include <array>
#include <cstdint>

#include "core/DinoCallback.h"
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Random;
}
class DinoMovement;
class DinoProfile;
class DinoController;

class DinoFootStep : public Tavrik::MonoBase {
public:
    float Time = 0.35f;
    std::array<int32_t, 2> TimeScreams{5, 8};
    // Raised on each periodic roar (not the first one).
    DinoCallback<> OnScreamCallback;

    void onStart() override;
    void onEnable() override;

    // The roar of the monster's kind.
    void Scream();
    // Seconds to the next roar: a whole number in [range[0], range[1]).
    static int NextScreamTime(engine::Random& random, const std::array<int32_t, 2>& range);

private:
    void startRoutines();
    bool movingAndAlive() const;
    engine::Routine FootStepRoutine();
    engine::Routine ScreamRoutine();

    engine::Ref<DinoMovement> _dinoMovement;
    engine::Ref<DinoProfile> _dinoProfile;
    engine::Ref<DinoController> _dinoController;
    bool _started = false;
};
