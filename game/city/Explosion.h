#pragma once
// Returns a pooled effect to its pool TimeDestroy seconds after each spawn.
//
// Content: {"type": "Explosion", "TimeDestroy": 3.0}
#include "core/MonoBase.h"

class Explosion : public Tavrik::MonoBase {
public:
    float TimeDestroy = 2.0f;
    void onEnable() override;
};
