/*
 * Activates the object before starting its effect; without an Effect the object is still shown.
 */
#include "core/Particle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Tavrik {

void Particle::Play() {
    SetActive(true);
    if (Effect) Effect->play(true);
}

}  // namespace Tavrik

CHOMP_COMPONENT(Tavrik::Particle, "Particle") {
    type.field("Effect", &Tavrik::Particle::Effect);
    type.method("Play", &Tavrik::Particle::Play);
}
