#pragma once
// The timer display of a human-revenge level: counts Time down once a second of game time while the
// player's monster is alive, and wins the level when it runs out. Seconds spent dead (waiting on
// the revive popup) do not count.
//
// Content: {"type": "ModeHumanRevenge", "Time": 90, "TxtTimer": "@Timer"}
#include <cstdint>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

class ModeHumanRevenge : public Tavrik::MonoBase {
public:
    // Seconds of life left to survive; set on the object, counted down during the match.
    int32_t Time = 90;
    engine::Ref<engine::ui::Text> TxtTimer;

    // Shows the time and starts the countdown (a second Init starts it again, not twice as fast).
    void Init();

private:
    void showTime();
    engine::Routine Countdown();
};
