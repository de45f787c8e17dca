/*
 * Counts Time down in a routine and reports the win to MatchHub once it reaches zero. A subclass
 * decides through secondCounts which seconds are taken off.
 */
#include "match/missions/ModeTimer.h"

#include "core/StringUtils.h"
#include "engine/ui/Text.h"
#include "play/MatchHub.h"

namespace {
constexpr const char* kCountdown = "Countdown";
}

// Time is not reset here, so a second call carries on from the seconds left.
void ModeTimer::Init() {
    showTime();
    stopRoutine(kCountdown);
    startRoutine(kCountdown, Countdown());
}

void ModeTimer::showTime() {
    if (engine::ui::Text* label = TxtTimer.get()) label->setText(StringUtils::ConvertSecondTo_M_S(Time));
}

engine::Routine ModeTimer::Countdown() {
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        // A skipped second leaves Time unchanged, but the loop keeps running and asks again a
        // second later.
        if (!secondCounts()) continue;
        Time -= 1;
        showTime();
        if (Time <= 0) {
            MatchHub::Instance().Win();
            co_return;
        }
    }
}
