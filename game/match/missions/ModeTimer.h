#pragma once
// A timed mission's display: counts Time down once a second of game time, showing minutes and
// seconds, and wins the level when it runs out. The bonus and human-revenge displays differ only in
// which seconds count.
#include <cstdint>

#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

class ModeTimer : public Tavrik::MonoBase {
public:
    // Seconds left; set on the object, counted down during the match.
    int32_t Time = 60;
    engine::Ref<engine::ui::Text> TxtTimer;

    // Shows the time and starts the countdown (a second Init starts it again, not twice as fast).
    void Init();

protected:
    // Whether the second that just passed counts toward the end.
    virtual bool secondCounts() const { return true; }

private:
    void showTime();
    engine::Routine Countdown();
};
