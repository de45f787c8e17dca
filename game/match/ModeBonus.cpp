/*
 * Runs a bonus level's clock: a routine takes one off Time each second, refreshes the label and
 * calls Win at zero.
 */
#include "match/ModeBonus.h"

#include "core/StringUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"

CHOMP_COMPONENT(ModeBonus, "ModeBonus") {
    type.field("Time", &ModeBonus::Time).field("TxtTimer", &ModeBonus::TxtTimer);
}

namespace {
constexpr const char* kCountdown = "Countdown";
}

// Time is not reset, so a second Init carries on from the seconds left.
void ModeBonus::Init() {
    showTime();
    stopRoutine(kCountdown);
    startRoutine(kCountdown, Countdown());
}

void ModeBonus::showTime() {
    if (engine::ui::Text* label = TxtTimer.get()) label->setText(StringUtils::ConvertSecondTo_M_S(Time));
}

engine::Routine ModeBonus::Countdown() {
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        Time -= 1;
        showTime();
        // Tested after the wait, so a Time of 0 also wins after one second.
        if (Time <= 0) {
            GameManager::Instance().Win();
            co_return;
        }
    }
}
