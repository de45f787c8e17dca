#pragma once
// The timer display of a bonus level: counts Time down once a second of game time and wins the
// level when it runs out.
//
// Content: {"type": "ModeBonus", "Time": 60, "TxtTimer": "@Timer"}
#include <cstdint>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

class ModeBonus : public Tavrik::MonoBase {
public:
    // Seconds left; set on the object, counted down during the match.
    int32_t Time = 60;
    engine::Ref<engine::ui::Text> TxtTimer;

    // Shows the time and starts the countdown (a second Init starts it again, not twice as fast).
    void Init();

private:
    void showTime();
    engine::Routine Countdown();
};
