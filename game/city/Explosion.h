#pragma once
// Returns a pooled effect to its pool TimeDestroy seconds after each spawn.
#include "core/MonoBase.h"

class Explosion : public Tavrik::MonoBase {
public:
    float TimeDestroy = 2.0f;
    void onEnable() override;
};
