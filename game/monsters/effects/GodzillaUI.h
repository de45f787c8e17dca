#pragma once
// A Godzilla's entrance: each time its object is enabled it fires its beam for TimeToHide seconds
// and roars; the beam goes out when the object is disabled.
//
// Content: {"type": "GodzillaUI", "Laser": "@Beam", "TimeToHide": 1.5}
#include "core/MonoBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class GodzillaUI : public Tavrik::MonoBase {
public:
    engine::Ref<engine::GameObject> Laser;
    float TimeToHide = 1.5f;

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine HideRoutine();
};
