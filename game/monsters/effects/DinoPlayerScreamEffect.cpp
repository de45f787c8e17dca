/*
 * Subscribes on start to the roar callback of the DinoFootStep found through its parents; each
 * call shows the effect and starts a routine that hides it.
 */
#include "monsters/effects/DinoPlayerScreamEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "monsters/effects/DinoFootStep.h"

CHOMP_COMPONENT(DinoPlayerScreamEffect, "DinoPlayerScreamEffect") {
    type.field("Effect", &DinoPlayerScreamEffect::Effect)
        .field("TimeHideEffect", &DinoPlayerScreamEffect::TimeHideEffect);
}

void DinoPlayerScreamEffect::onStart() {
    _dinoFootStep = gameObject().getComponentInParent<DinoFootStep>();
    if (DinoFootStep* footStep = _dinoFootStep.get())
        footStep->OnScreamCallback.Add([this] { OnScream(); }, this);
}

void DinoPlayerScreamEffect::onDisable() {
    MonoBase::onDisable();
    if (engine::GameObject* effect = Effect.get()) effect->setActive(false);
}

void DinoPlayerScreamEffect::OnScream() {
    if (engine::GameObject* effect = Effect.get()) effect->setActive(true);
    // Earlier countdowns keep running: with 1.2 s, roars at 0 s and 1 s leave the effect hidden at
    // 1.2 s, by the first one.
    startRoutine(HideRoutine());
}

engine::Routine DinoPlayerScreamEffect::HideRoutine() {
    co_await engine::WaitSeconds{TimeHideEffect};
    if (engine::GameObject* effect = Effect.get()) effect->setActive(false);
}
