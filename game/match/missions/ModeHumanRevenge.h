#pragma once
// The timer display of a human-revenge level: the level is won by staying alive for Time seconds.
// Seconds spent dead (waiting on the revive popup) do not count.
//
// Content: {"type": "ModeHumanRevenge", "Time": 90, "TxtTimer": "@Timer"}
#include "match/missions/ModeTimer.h"

class ModeHumanRevenge : public ModeTimer {
protected:
    bool secondCounts() const override;
};
