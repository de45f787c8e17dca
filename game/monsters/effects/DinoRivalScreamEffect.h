#pragma once
// A rival's silent roar: every few seconds (a whole number drawn from [TimeScreams[0],
// TimeScreams[1])) its roar effect shows for TimeHideEffect seconds.
//
// Content: {"type": "DinoRivalScreamEffect", "Effect": "@Roar", "TimeHideEffect": 1.2, "TimeScreams": [6,
// 12]}
#include <array>
#include <cstdint>

#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class DinoRivalScreamEffect : public Tavrik::MonoBase {
public:
    engine::Ref<engine::GameObject> Effect;
    float TimeHideEffect = 1.0f;
    std::array<int32_t, 2> TimeScreams{6, 12};

    void onStart() override;

private:
    engine::Routine ScreamRoutine();
    engine::Routine HideRoutine();
};
