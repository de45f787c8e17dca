#pragma once
// Deactivates an effect object TimeHide seconds after each activation (it stays out of the pool).
//
// Content: {"type": "ExplosionHide", "TimeHide": 2.0}
#include "core/MonoBase.h"

class ExplosionHide : public Tavrik::MonoBase {
public:
    float TimeHide = 2.0f;
    void onEnable() override;
};
