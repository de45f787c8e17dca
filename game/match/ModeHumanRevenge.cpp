/*
 * Runs a survival clock: each second that ends with the player's monster alive takes one off Time,
 * and zero wins the level.
 */
#include "match/ModeHumanRevenge.h"

#include "core/StringUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(ModeHumanRevenge, "ModeHumanRevenge") {
    type.field("Time", &ModeHumanRevenge::Time).field("TxtTimer", &ModeHumanRevenge::TxtTimer);
}

namespace {
constexpr const char* kCountdown = "Countdown";

bool playerIsDead() {
    // A missing profile counts as alive, so the clock goes on without one.
    const DinoProfile* mine = DinoProfile::Mine();
    return mine && mine->IsDeath;
}
}  // namespace

void ModeHumanRevenge::Init() {
    showTime();
    stopRoutine(kCountdown);
    startRoutine(kCountdown, Countdown());
}

void ModeHumanRevenge::showTime() {
    if (engine::ui::Text* label = TxtTimer.get()) label->setText(StringUtils::ConvertSecondTo_M_S(Time));
}

engine::Routine ModeHumanRevenge::Countdown() {
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        // Looks only at the moment the wait ends: a death and revival within the same second still
        // counts that second.
        if (playerIsDead()) continue;
        Time -= 1;
        showTime();
        if (Time <= 0) {
            GameManager::Instance().Win();
            co_return;
        }
    }
}
