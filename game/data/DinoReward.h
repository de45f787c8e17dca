#pragma once
// Marks a monster's display model with the monster's roster id.
#include "core/MonoBase.h"

class DinoReward : public Tavrik::MonoBase {
  public:
    int Id = 0;
};
