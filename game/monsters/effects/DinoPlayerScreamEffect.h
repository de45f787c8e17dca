#pragma once
// The roar effect of the player's monster: shown on each periodic roar of its DinoFootStep and
// hidden TimeHideEffect seconds later (the first countdown to end hides it). Hiding the monster
// hides the effect too, since its countdown stops with the object.
//
// Content: {"type": "DinoPlayerScreamEffect", "Effect": "@Roar", "TimeHideEffect": 1.2}
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class DinoFootStep;

class DinoPlayerScreamEffect : public Tavrik::MonoBase {
public:
    engine::Ref<engine::GameObject> Effect;
    float TimeHideEffect = 1.0f;

    void onStart() override;
    void onDisable() override;

private:
    void OnScream();
    engine::Routine HideRoutine();

    engine::Ref<DinoFootStep> _dinoFootStep;
};
