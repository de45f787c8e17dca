#pragma once
// Blood on the screen when a monster dies: a particle system just in front of the game camera that
// splashes and runs down, hidden again 1.5 s after the last death. Nothing shows with blood switched
// off in the settings.
//
// Content: {"type": "DinoBloodUI", "Particle": "@Blood"} with Blood a hidden ParticleSystem.
#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

class DinoBloodUI : public Tavrik::SingletonGame<DinoBloodUI> {
public:
    static constexpr float ShowTime = 1.5f;

    engine::Ref<engine::ParticleSystem> Particle;

    void Show();
    bool IsShowing() const;

private:
    engine::Routine BloodRoutine();
};
