/*
 * Runs two endless loops, one for footsteps and one for roars, which check movingAndAlive() after
 * each wait before making a sound. onStart finds the components they read, starts them and roars
 * once; later enables restart them. A periodic roar also shows the flash and then raises
 * OnScreamCallback.
 */
#include "monsters/effects/DinoFootStep.h"

#include "audio/SoundUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "monsters/DinoController.h"
#include "monsters/DinoMovement.h"
#include "monsters/DinoProfile.h"
#include "monsters/effects/DinoScreamUI.h"

CHOMP_COMPONENT(DinoFootStep, "DinoFootStep") {
    type.field("Time", &DinoFootStep::Time).field("TimeScreams", &DinoFootStep::TimeScreams);
}

namespace {
constexpr float kFootStepVolume = 0.3f;
}

void DinoFootStep::onStart() {
    _dinoMovement = gameObject().getComponentInParent<DinoMovement>();
    _dinoProfile = gameObject().getComponentInParent<DinoProfile>();
    _dinoController = gameObject().getComponentInParent<DinoController>();
    _started = true;
    startRoutines();
    Scream();
}

void DinoFootStep::onEnable() {
    // Hiding the object stopped the routines; the first enable comes before onStart, which starts them.
    if (_started) startRoutines();
}

// Stopping both by name first leaves one loop of each kind when this is called while they still
// run.
void DinoFootStep::startRoutines() {
    stopRoutine("FootStepRoutine");
    stopRoutine("ScreamRoutine");
    startRoutine("FootStepRoutine", FootStepRoutine());
    startRoutine("ScreamRoutine", ScreamRoutine());
}

// The upper bound is left out: {5, 8} gives 5, 6 or 7.
int DinoFootStep::NextScreamTime(engine::Random& random, const std::array<int32_t, 2>& range) {
    return random.range(range[0], range[1]);
}

// A missing movement or profile counts as not moving, so both loops stay silent without them.
bool DinoFootStep::movingAndAlive() const {
    const DinoMovement* movement = _dinoMovement.get();
    const DinoProfile* profile = _dinoProfile.get();
    return movement && movement->IsMovement() && profile && !profile->IsDeath;
}

void DinoFootStep::Scream() {
    const DinoController* controller = _dinoController.get();
    // Without a controller the Normal roar is used. There is no default case, so a new DinoType
    // stays silent until it gets one here.
    switch (controller ? controller->DinoType : GameEnum::DinoType::Normal) {
        case GameEnum::DinoType::Normal:
            SoundUtils::DinoScream();
            break;
        case GameEnum::DinoType::Godzilla:
            SoundUtils::GodzillaScream();
            break;
        case GameEnum::DinoType::Dog:
            SoundUtils::DogScream();
            break;
    }
}

engine::Routine DinoFootStep::FootStepRoutine() {
    while (true) {
        co_await engine::WaitSeconds{Time};
        if (movingAndAlive()) SoundUtils::FootStep(kFootStepVolume);
    }
}

engine::Routine DinoFootStep::ScreamRoutine() {
    while (true) {
        co_await engine::WaitSeconds{static_cast<float>(NextScreamTime(engine().random(), TimeScreams))};
        // A roar that comes due while the monster stands still is dropped, not postponed: a fresh
        // delay is drawn, at least 5 s with {5, 8}.
        if (!movingAndAlive()) continue;
        Scream();
        if (DinoScreamUI* flash = DinoScreamUI::Find()) flash->Show();
        OnScreamCallback.Invoke();
    }
}
