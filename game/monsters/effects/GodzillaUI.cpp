/*
 * Switches the beam on and roars at each enable; the countdown or a disable, whichever comes
 * first, puts the beam out.
 */
#include "monsters/effects/GodzillaUI.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(GodzillaUI, "GodzillaUI") {
    type.field("Laser", &GodzillaUI::Laser).field("TimeToHide", &GodzillaUI::TimeToHide);
}

void GodzillaUI::onEnable() {
    MonoBase::onEnable();
    // A countdown left over from an earlier enable could otherwise cut the new beam short.
    stopAllRoutines();
    if (engine::GameObject* laser = Laser.get()) laser->setActive(true);
    startRoutine(HideRoutine());
    SoundUtils::GodzillaScream();
}

void GodzillaUI::onDisable() {
    MonoBase::onDisable();
    if (engine::GameObject* laser = Laser.get()) laser->setActive(false);
}

engine::Routine GodzillaUI::HideRoutine() {
    co_await engine::WaitSeconds{TimeToHide};
    if (engine::GameObject* laser = Laser.get()) laser->setActive(false);
}
