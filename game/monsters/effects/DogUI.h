#pragma once
// A dog monster's entrance: each time its object is enabled it barks its roar.
//
// Content: {"type": "DogUI"}
#include "core/MonoBase.h"

class DogUI : public Tavrik::MonoBase {
public:
    void onEnable() override;
};
