#pragma once
// Rivals grow on a timer as if they were eating: every TimeEats seconds (random in [min, max]) the
// rival counts Meats citizens (random in [min, max)) as eaten, until it dies.
//
// Content: {"type": "DinoRivalLevelUp", "TimeEats": [6, 12], "Meats": [1, 3]}
#include <array>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class DinoProfile;

class DinoRivalLevelUp : public Tavrik::MonoBase {
public:
    std::array<float, 2> TimeEats{5.0f, 10.0f};
    std::array<int, 2> Meats{1, 3};

    void onStart() override;

private:
    engine::Routine EatRoutine();
    engine::Ref<DinoProfile> _dinoProfile;
};
