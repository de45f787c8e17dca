#pragma once
// Marks a monster's display model with the monster's roster id.
//
// Content: {"type": "DinoReward", "Id": 1}
#include "core/MonoBase.h"

class DinoReward : public Tavrik::MonoBase {
public:
    int Id = 0;
};
