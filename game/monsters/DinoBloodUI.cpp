#include "monsters/DinoBloodUI.h"

#include "data/SettingSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ReducedFlashes.h"
#include "engine/particles/ParticleSystem.h"

CHOMP_COMPONENT(DinoBloodUI, "DinoBloodUI") {
    type.field("Particle", &DinoBloodUI::Particle);
    type.method("Show", &DinoBloodUI::Show);
}

namespace {
constexpr const char* kBlood = "BloodRoutine";
}

void DinoBloodUI::Show() {
    // Blood switched off, or the player asked for no splashes over the view.
    if (SettingSave::IsBloodOff() || engine::fx::ReducedFlashes::on()) return;
    engine::ParticleSystem* particle = Particle.get();
    if (!particle) return;
    particle->gameObject().setActive(true);
    particle->play(true);
    // Each death keeps the blood on screen for the full time again.
    stopRoutine(kBlood);
    startRoutine(kBlood, BloodRoutine());
}

bool DinoBloodUI::IsShowing() const {
    const engine::ParticleSystem* particle = Particle.get();
    return particle && particle->gameObject().activeInHierarchy();
}

engine::Routine DinoBloodUI::BloodRoutine() {
    co_await engine::WaitSeconds{ShowTime};
    if (engine::ParticleSystem* particle = Particle.get()) particle->gameObject().setActive(false);
}
