#pragma once
// The timer display of a bonus level: the level is won when its time runs out.
//
// Content: {"type": "ModeBonus", "Time": 60, "TxtTimer": "@Timer"}
#include "match/missions/ModeTimer.h"

class ModeBonus : public ModeTimer {};
