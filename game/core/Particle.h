#pragma once
// Shows its object and plays an effect on demand (level-up, buy and upgrade effects).
//
// Content: {"type": "Particle", "Effect": "@LevelUpParticle"}
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace Tavrik {

class Particle : public MonoBase {
public:
    engine::Ref<engine::ParticleSystem> Effect;

    // Activates the object and plays Effect together with the effects under it.
    void Play();
};

}  // namespace Tavrik
