/*
 * Stops its routines and plays the dog's roar at each enable.
 */
#include "monsters/effects/DogUI.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(DogUI, "DogUI") {}

void DogUI::onEnable() {
    MonoBase::onEnable();
    stopAllRoutines();
    SoundUtils::DogScream();
}
