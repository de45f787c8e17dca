/*
 * Loops over a random wait, then shows the effect and starts a second routine that hides it.
 * Whether the rival moves or lives is not checked.
 */
#include "monsters/effects/DinoRivalScreamEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "monsters/effects/DinoFootStep.h"

CHOMP_COMPONENT(DinoRivalScreamEffect, "DinoRivalScreamEffect") {
    type.field("Effect", &DinoRivalScreamEffect::Effect)
        .field("TimeHideEffect", &DinoRivalScreamEffect::TimeHideEffect)
        .field("TimeScreams", &DinoRivalScreamEffect::TimeScreams);
}

void DinoRivalScreamEffect::onStart() {
    startRoutine("ScreamRoutine", ScreamRoutine());
}

engine::Routine DinoRivalScreamEffect::ScreamRoutine() {
    while (true) {
        co_await engine::WaitSeconds{
            static_cast<float>(DinoFootStep::NextScreamTime(engine().random(), TimeScreams))};
        if (engine::GameObject* effect = Effect.get()) effect->setActive(true);
        // Not awaited, so the display time does not lengthen the gap: two draws of 6 put the
        // effects 6 s apart, not 7.2.
        startRoutine(HideRoutine());
    }
}

engine::Routine DinoRivalScreamEffect::HideRoutine() {
    co_await engine::WaitSeconds{TimeHideEffect};
    if (engine::GameObject* effect = Effect.get()) effect->setActive(false);
}
